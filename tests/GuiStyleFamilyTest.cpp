/*
 * Checks at compile time and at run time that the 53 ZuCLAF styles form one flat family over
 * ZuCLAF_Base, that each is shared through juce::SharedResourcePointer, and that the styles
 * holding paths build the expected shapes. The Family tuple is the one list walked by both the
 * static checks and the runtime loop: fold expressions over its parameter pack expand into one
 * check per style. The last test checks that DefaultStyleHolder installs the shared base style as
 * JUCE's default look-and-feel for as long as anything holds that style.
 */
#include <gtest/gtest.h>

#include "gui/toolkit/DefaultStyle.h"
#include "gui/toolkit/EmbeddedFonts.h"
#include "gui/toolkit/ZuCLAF_Dormik.h"

#include <tuple>
#include <typeinfo>

namespace
{
using Family = std::tuple<
    // buttons
    ZuCLAF_ArpArwButton, ZuCLAF_ArpLaneButton, ZuCLAF_ClkGateButton, ZuCLAF_DirButton, ZuCLAF_DirSvgButton,
    ZuCLAF_DirSvgButton2, ZuCLAF_GenButton, ZuCLAF_GlobalSettingButton, ZuCLAF_IconButton, ZuCLAF_IconMenuButton,
    ZuCLAF_MidiKeyButton, ZuCLAF_NudgeButton, ZuCLAF_OkButton, ZuCLAF_PatternButton, ZuCLAF_PatternButton2,
    ZuCLAF_PowerButton, ZuCLAF_PresetButton, ZuCLAF_PtchTopButton, ZuCLAF_RndRstButton, ZuCLAF_RstLocksButton,
    ZuCLAF_ScaleNoteButton, ZuCLAF_ScalePresetButton, ZuCLAF_SecTopButton, ZuCLAF_StepGateButton,
    ZuCLAF_StepGateButton2, ZuCLAF_StpLckButton, ZuCLAF_StpLockButton,
    // linear step bars
    ZuCLAF_MSlider, ZuCLAF_MSliderOct, ZuCLAF_MSliderPrb, ZuCLAF_MSliderRcht, ZuCLAF_MSliderTp,
    // rotary value boxes
    ZuCLAF_ArpBox, ZuCLAF_Barbox, ZuCLAF_CtrlBox, ZuCLAF_CtrlBoxCc, ZuCLAF_Dirbox, ZuCLAF_Dirbox2, ZuCLAF_FlatKnob,
    ZuCLAF_Numbox2, ZuCLAF_StepSizebox, ZuCLAF_StepSizebox2,
    // labels
    ZuCLAF_InfoSvgLabel, ZuCLAF_Label, ZuCLAF_Label2, ZuCLAF_MidiMapLabel, ZuCLAF_NameLabel, ZuCLAF_TooltipLabel,
    // combo boxes and menus
    ZuCLAF_Menu, ZuCLAF_NoteMenu, ZuCLAF_MenuBox, ZuCLAF_CcMenu, ZuCLAF_SelMenu>;

// The count is pinned, so a style added to the tuple without updating the 53s fails to compile.
static_assert (std::tuple_size_v<Family> == 53);

// For each member of the family, the member is either T itself or not a base of T; an empty family
// gives true.
template <typename T, typename... Others>
constexpr bool derivesFromNoOther (std::tuple<Others...>*)
{
    // If ZuCLAF_MSliderOct derived from ZuCLAF_MSlider, the MSlider term would be false and the
    // whole fold would fail.
    return ((std::is_same_v<T, Others> || ! std::is_base_of_v<Others, T>) &&...);
}

template <typename... Styles>
constexpr bool allDeriveDirectlyFromTheBase (std::tuple<Styles...>* family)
{
    // The tuple pointer is only there for pack deduction; it is never dereferenced, so a null
    // pointer of the right type is enough.
    return ((std::is_base_of_v<ZuCLAF_Base, Styles> && derivesFromNoOther<Styles> (family)) && ...);
}

static_assert (allDeriveDirectlyFromTheBase (static_cast<Family*> (nullptr)),
               "every style derives from ZuCLAF_Base and from no other style of the family");

template <typename Style>
void expectConstructedWithBaseMembers()
{
    const char* name = typeid (Style).name();
    // Two pointers of the same type must land on one object, created by the first and reused by
    // the second.
    juce::SharedResourcePointer<Style> first, second;
    EXPECT_EQ (&first.get(), &second.get()) << name << ": one shared object";
    // dynamic_cast checks the base at run time on the real object, alongside the static_assert's
    // check of the types.
    const auto* base = dynamic_cast<const ZuCLAF_Base*> (&first.get());
    ASSERT_NE (base, nullptr) << name;
    EXPECT_EQ (base->stateColours[0].getARGB(), 0xff27282cu) << name;
    EXPECT_EQ (base->stateColours[1].getARGB(), 0xff2c2e33u) << name;
    EXPECT_EQ (base->stateColours[2].getARGB(), 0xff3b3f45u) << name;
    EXPECT_FLOAT_EQ (base->stepNumberHeight, 13.0f) << name;
    EXPECT_FLOAT_EQ (base->stepNumberHeight2, 12.5f) << name;
}

// The comma fold calls the check once per style in tuple order; returning the pack size lets the
// test confirm that all 53 ran.
template <typename... Styles>
int expectAllConstructed (std::tuple<Styles...>*)
{
    (expectConstructedWithBaseMembers<Styles>(), ...);
    return (int) sizeof...(Styles);
}

// Every one of the 16 numeral paths must be about 12.8 units high, within 0.3.
void expectNumerals (const std::array<juce::Path, 16>& numbers, const char* owner)
{
    for (size_t i = 0; i < numbers.size(); ++i)
    {
        const auto bounds = numbers[i].getBounds();
        EXPECT_NEAR (bounds.getHeight(), 12.8f, 0.3f) << owner << " numeral " << i + 1;
    }
    // numbers[9] is numeral 10, so this requires the two-digit figure to be wider than numeral 1.
    EXPECT_LT (numbers[0].getBounds().getWidth(), numbers[9].getBounds().getWidth()) << owner;
}
} // namespace

TEST (GuiStyleFamily, EveryStyleConstructsWithTheBaseMembers)
{
    EXPECT_EQ (expectAllConstructed (static_cast<Family*> (nullptr)), 53);
}

TEST (GuiStyleFamily, StylesThatHoldPathsHaveTheirShapes)
{
    juce::SharedResourcePointer<ZuCLAF_MidiKeyButton> key;
    EXPECT_EQ (key->keyIconPath.getBounds(), juce::Rectangle<float> (0.0f, 0.0f, 14.0f, 14.0f));
    // The key icon fills with the even-odd rule.
    EXPECT_FALSE (key->keyIconPath.isUsingNonZeroWinding());

    juce::SharedResourcePointer<ZuCLAF_StepGateButton2> gate;
    EXPECT_EQ (gate->arrowPath.getBounds(), juce::Rectangle<float> (1.0f, 1.0f, 20.0f, 16.0f));
    expectNumerals (gate->numberPaths, "StepGateButton2");

    juce::SharedResourcePointer<ZuCLAF_MSliderOct> octave;
    EXPECT_EQ (octave->rowsPath.getBounds(), juce::Rectangle<float> (2.0f, 2.0f, 52.0f, 64.0f));
    EXPECT_TRUE (octave->rowsPath.isUsingNonZeroWinding());
    // Five rows with 1-unit gaps: the gap rows are empty.
    for (int row = 0; row < 5; ++row)
    {
        // Each row is 12 units high with a 1-unit gap: row 0 covers y 2 to 14, the gap y 14 to 15,
        // and 5 * 12 + 4 * 1 = 64 matches the bounds' height.
        EXPECT_TRUE (octave->rowsPath.contains (28.0f, 2.5f + 13.0f * (float) row)) << row;
        if (row < 4)
        {
            EXPECT_FALSE (octave->rowsPath.contains (28.0f, 14.5f + 13.0f * (float) row)) << row;
        }
    }

    juce::SharedResourcePointer<ZuCLAF_StepSizebox> sizeBox;
    juce::SharedResourcePointer<ZuCLAF_StepSizebox2> sizeBox2;
    expectNumerals (sizeBox->numberPaths, "StepSizebox");
    expectNumerals (sizeBox2->numberPaths, "StepSizebox2");

    juce::SharedResourcePointer<ZuCLAF_MSliderPrb> probability;
    EXPECT_EQ (probability->balanceColour.getARGB(), 0xfff6c481u);
}

TEST (GuiStyleFamily, OneSharedObjectLivesWhileAnyHolderDoes)
{
    auto first = std::make_unique<juce::SharedResourcePointer<ZuCLAF_MSliderOct>>();
    auto second = std::make_unique<juce::SharedResourcePointer<ZuCLAF_MSliderOct>>();
    auto* object = &(*first)->rowsPath;
    EXPECT_EQ (&(*second)->rowsPath, object);
    // Both holders count toward the one shared object.
    EXPECT_EQ (first->getReferenceCount(), 2);

    first.reset();
    EXPECT_EQ (second->getReferenceCount(), 1);
    EXPECT_EQ ((*second)->rowsPath.getBounds(), juce::Rectangle<float> (2.0f, 2.0f, 52.0f, 64.0f));

    second.reset();
    juce::SharedResourcePointer<ZuCLAF_MSliderOct> fresh;
    // Once every holder is gone a new holder starts at count 1, and the rebuilt object has the
    // same shape.
    EXPECT_EQ (fresh.getReferenceCount(), 1);
    EXPECT_EQ (fresh->rowsPath.getBounds(), juce::Rectangle<float> (2.0f, 2.0f, 52.0f, 64.0f));
}

TEST (GuiStyleFamily, TheDefaultStyleStaysInstalledUntilItsLastHolderGoes)
{
    const auto defaultIsBase = [] {
        return dynamic_cast<ZuCLAF_Base*> (&juce::LookAndFeel::getDefaultLookAndFeel()) != nullptr;
    };
    // The test starts from JUCE's own default, so any base style found later was installed by a
    // holder.
    ASSERT_FALSE (defaultIsBase());

    // Two open editors: closing either leaves the other's default in place.
    auto editorA = std::make_unique<DefaultStyleHolder>();
    auto editorB = std::make_unique<DefaultStyleHolder>();
    EXPECT_EQ (&editorA->style(), &editorB->style());
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &editorA->style());
    editorA.reset();
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &editorB->style());
    // While a holder lives, a font named "Regular" resolves to the embedded regular typeface.
    EXPECT_EQ (juce::Font ("Regular", 12.0f, juce::Font::plain).getTypefacePtr().get(), zu::fonts::getRegFont().get());
    editorB.reset();
    EXPECT_FALSE (defaultIsBase());

    // A dialog holding the base style keeps it installed after the editor goes; the last
    // release drops it.
    auto editor = std::make_unique<DefaultStyleHolder>();
    auto dialog = std::make_unique<juce::SharedResourcePointer<ZuCLAF_Base>>();
    editor.reset();
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &dialog->get());
    dialog.reset();
    EXPECT_FALSE (defaultIsBase());
    // Drops cached typefaces so the embedded one does not outlive this test.
    juce::Typeface::clearTypefaceCache();
}
