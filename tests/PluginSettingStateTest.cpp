/*
 * Tests how PluginSettingState reads and writes its XML settings file in properties format, and
 * how it passes a preset name between threads. Each test gets a new directory below the home
 * folder. SetUp points XDG_CONFIG_HOME and XDG_DATA_HOME into that directory, and the fixture's
 * ScopedEnv members put those variables and HOME back afterwards. Most tests write a file with
 * writeSettings or writeRawSettings, build an instance through loaded(), and then check its fields
 * or read back saved keys with storedValue. The thread tests depend on the message queue being run
 * by drainMessages or testsupport::pumpUntil.
 */
#include <gtest/gtest.h>

#include "model/PluginSettingState.h"
#include "support/MessagePump.h"

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace juce
{
// JUCE's Linux message pump: runs what is queued now and returns, without waiting.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
using KeyValues = std::vector<std::pair<juce::String, juce::String>>;

// Runs every message already queued and then returns. The dispatcher is told to return when
// nothing is pending, so the loop stops once it reports no more work and never blocks.
void drainMessages()
{
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {}
}

// Saves one environment variable when constructed and restores it when destroyed, so tests that
// call setenv leave the process environment as they found it.
class ScopedEnv
{
public:
    // Only the pointer is kept, so the name must outlive the object. The fixture passes string
    // literals.
    explicit ScopedEnv (const char* nameToKeep) : name (nameToKeep)
    {
        // The value is copied into a std::string now, because later setenv calls may invalidate
        // the buffer that getenv returned.
        if (const char* value = std::getenv (name))
            saved = value;
    }
    // Restores the variable: if it was unset at construction it is removed, otherwise its saved
    // text is written back with overwrite enabled.
    ~ScopedEnv()
    {
        if (saved)
            ::setenv (name, saved->c_str(), 1);
        else
            ::unsetenv (name);
    }
    // Copying is deleted so that only one object restores a given variable.
    ScopedEnv (const ScopedEnv&) = delete;
    ScopedEnv& operator= (const ScopedEnv&) = delete;

private:
    const char* name;
    // nullopt means the variable was absent; an empty string means it was set but empty. The
    // destructor handles these two cases differently.
    std::optional<std::string> saved;
};

// Members are built before SetUp and destroyed after TearDown. That order lets the ScopedEnv
// members capture the environment before SetUp changes it and restore it after the test.
class PluginSettingStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // getNonexistentChildFile picks a name not already taken below home, so a folder left over
        // from an earlier run is never reused.
        root = juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                   .getNonexistentChildFile ("settings-test", {}, false);
        // If the directory cannot be created, the test stops here instead of running against a
        // missing root.
        ASSERT_TRUE (root.createDirectory().wasOk());
        ::setenv ("XDG_CONFIG_HOME", root.getChildFile ("config").getFullPathName().toRawUTF8(), 1);
        ::setenv ("XDG_DATA_HOME", root.getChildFile ("data").getFullPathName().toRawUTF8(), 1);
    }

    // Deletes the whole tree, including any settings file or folders the code under test created.
    void TearDown() override { root.deleteRecursively(); }

    // The path where the settings file is expected once XDG_CONFIG_HOME points at root/config; it
    // is compared with getSettingsFileLocation.
    juce::File settingsFile() const { return root.getChildFile ("config/Brannow/Trelvo.ini"); }
    // The default preset folder below XDG_DATA_HOME. It shares a parent with the default scale
    // folder.
    juce::String defaultPresetPath() const
    {
        return root.getChildFile ("data/Audio/Presets/Trelvo/Trelvo Presets").getFullPathName();
    }
    juce::String defaultScalePath() const
    {
        return root.getChildFile ("data/Audio/Presets/Trelvo/User Scale Folder").getFullPathName();
    }

    // Builds a PROPERTIES root holding one VALUE element per pair, with name and val attributes.
    // This is the same layout the save produces, so loading reads it back as if the state had
    // written it.
    void writeSettings (const KeyValues& values) const
    {
        juce::XmlElement doc ("PROPERTIES");
        for (const auto& [key, value] : values)
        {
            auto* e = doc.createNewChildElement ("VALUE");
            e->setAttribute ("name", key);
            e->setAttribute ("val", value);
        }
        writeRawSettings (doc.toString().toStdString());
    }

    // Writes the given bytes unchanged after creating the parent folder, so tests can supply
    // empty, truncated or binary content.
    void writeRawSettings (const std::string& bytes) const
    {
        ASSERT_TRUE (settingsFile().getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE (settingsFile().replaceWithData (bytes.data(), bytes.size()));
    }

    /** The stored text of a key, or nullopt when the file or key is missing. */
    std::optional<juce::String> storedValue (const juce::String& key) const
    {
        // Returns null when the file is missing, cannot be parsed, or has a root tag other than
        // PROPERTIES. Each of these counts as no stored value.
        auto doc = juce::parseXMLIfTagMatches (settingsFile(), "PROPERTIES");
        if (doc == nullptr)
            return std::nullopt;
        // Returns the first VALUE element whose name matches; any later duplicates are ignored.
        for (auto* e : doc->getChildWithTagNameIterator ("VALUE"))
            if (e->getStringAttribute ("name") == key)
                return e->getStringAttribute ("val");
        return std::nullopt;
    }

    // Construction alone does not read the file, as the first test shows, so each test that
    // depends on stored settings builds its instance through this helper.
    static std::unique_ptr<PluginSettingState> loaded()
    {
        auto state = std::make_unique<PluginSettingState>();
        state->loadSettingFile();
        return state;
    }

    // The defaults are a 1140 by 650 window, scale 1.0, the resize corner on, and MIDI map notes
    // 12 and 36. The folder paths are passed in because an instance that has not loaded leaves
    // presetFolder empty.
    static void expectDefaults (const PluginSettingState& s, const juce::String& presetPath,
                                const juce::String& scalePath)
    {
        EXPECT_EQ (s.presetFolder.toString(), presetPath);
        EXPECT_EQ (s.scaleFolderPath, scalePath);
        EXPECT_EQ (s.windowWidth, 1140);
        EXPECT_EQ (s.windowHeight, 650);
        EXPECT_FLOAT_EQ (s.windowScaleFactor, 1.0f);
        EXPECT_TRUE (s.resizeRightCorner);
        EXPECT_EQ (s.midiMapTp, 12);
        EXPECT_EQ (s.midiMapPtrn, 36);
    }

    juce::File root;
    // These are declared with the other members, so they capture the environment before SetUp
    // runs. HOME is kept because one test sets it.
    ScopedEnv keepConfig { "XDG_CONFIG_HOME" };
    ScopedEnv keepData { "XDG_DATA_HOME" };
    ScopedEnv keepHome { "HOME" };
};

//==============================================================================
TEST_F (PluginSettingStateTest, ConstructionSetsDefaultsAndTouchesNoFiles)
{
    // Built without loadSettingFile, so only the constructor's defaults are in place.
    PluginSettingState s;
    // Before loading, presetFolder is empty while scaleFolderPath already holds its default.
    EXPECT_TRUE (s.presetFolder.toString().isEmpty());
    EXPECT_EQ (s.scaleFolderPath, defaultScalePath());
    EXPECT_EQ (s.windowWidth, 1140);
    EXPECT_EQ (s.defaultWindowWidth, 1140);
    EXPECT_EQ (s.defaultWindowHeight, 650);
    EXPECT_TRUE (s.presetName.getValue().isVoid());
    // No properties object exists until the file is loaded, and the save below relies on that.
    EXPECT_TRUE (s.appProperties == nullptr);

    // Before the file is read, a save must not overwrite it with defaults.
    s.updateAndSaveSettingFile();
    // Saving before loading must leave the disk untouched, or defaults would overwrite a real
    // file.
    EXPECT_FALSE (settingsFile().exists());
}

// Loading with no file applies defaults and must create neither the settings file nor the data
// folders.
TEST_F (PluginSettingStateTest, MissingFileGivesDefaultsWithoutCreatingAnything)
{
    auto s = loaded();
    expectDefaults (*s, defaultPresetPath(), defaultScalePath());
    EXPECT_FALSE (settingsFile().exists());
    EXPECT_FALSE (root.getChildFile ("data").exists());
}

// A changed value makes the save write the file. The integer 20 is stored as the text "20" in a
// VALUE element keyed midimap_tp.
TEST_F (PluginSettingStateTest, FileLandsInXdgConfigHomeInPropertiesFormat)
{
    auto s = loaded();
    s->midiMapTp = 20;
    s->updateAndSaveSettingFile();

    ASSERT_TRUE (settingsFile().existsAsFile());
    auto doc = juce::parseXML (settingsFile());
    ASSERT_NE (doc, nullptr);
    EXPECT_EQ (doc->getTagName(), "PROPERTIES");
    ASSERT_NE (doc->getChildByAttribute ("name", "midimap_tp"), nullptr);
    EXPECT_EQ (doc->getChildByAttribute ("name", "midimap_tp")->getTagName(), "VALUE");
    EXPECT_EQ (doc->getChildByAttribute ("name", "midimap_tp")->getStringAttribute ("val"), "20");
}

// Paths follow the XDG variables when they hold absolute paths; otherwise they fall back to
// HOME/.config and HOME/.local/share.
TEST_F (PluginSettingStateTest, FoldersFollowXdgVariablesAndFallBackBelowHome)
{
    EXPECT_EQ (PluginSettingState::getSettingsFileLocation(), settingsFile());
    EXPECT_EQ (PluginSettingState::getDefaultPresetFolder().getFullPathName(), defaultPresetPath());
    EXPECT_EQ (PluginSettingState::getDefaultScaleFolder().getFullPathName(), defaultScalePath());
    EXPECT_EQ (PluginSettingState::getDefaultPresetFolder().getParentDirectory(),
               PluginSettingState::getDefaultScaleFolder().getParentDirectory());

    ::setenv ("HOME", root.getFullPathName().toRawUTF8(), 1);
    // Both an empty value and a relative path are treated as if the variable were unset, so HOME
    // is used.
    for (const char* unusable : { "", "relative/config" })
    {
        SCOPED_TRACE (unusable);
        ::setenv ("XDG_CONFIG_HOME", unusable, 1);
        ::setenv ("XDG_DATA_HOME", unusable, 1);
        EXPECT_EQ (PluginSettingState::getSettingsFileLocation(), root.getChildFile (".config/Brannow/Trelvo.ini"));
        EXPECT_EQ (PluginSettingState::getDefaultPresetFolder(),
                   root.getChildFile (".local/share/Audio/Presets/Trelvo/Trelvo Presets"));
    }

    ::unsetenv ("XDG_CONFIG_HOME");
    ::unsetenv ("XDG_DATA_HOME");
    // An unset variable takes the same fallback below HOME.
    EXPECT_EQ (PluginSettingState::getSettingsFileLocation(), root.getChildFile (".config/Brannow/Trelvo.ini"));
    EXPECT_EQ (PluginSettingState::getDefaultScaleFolder(),
               root.getChildFile (".local/share/Audio/Presets/Trelvo/User Scale Folder"));
}

// The scale factor is limited to the range 0.4 to 8. For example, "12" gives 8 and "-3" gives 0.4.
// Text that is not a finite number, including "nan", "inf", an overflowing "1e999" and an empty
// string, gives 1.0.
TEST_F (PluginSettingStateTest, ScaleFactorIsLimitedAndJunkFallsBackToOne)
{
    const std::vector<std::pair<const char*, float>> cases {
        { "12", 8.0f },  { "0.1", 0.4f }, { "8", 8.0f },   { "0.4", 0.4f },   { "2.5", 2.5f }, { "-3", 0.4f },
        { "abc", 1.0f }, { "nan", 1.0f }, { "inf", 1.0f }, { "1e999", 1.0f }, { "", 1.0f },
    };

    for (const auto& [text, expected] : cases)
    {
        SCOPED_TRACE (text);
        // Each case overwrites the file and loads a new instance, so no case sees values from the
        // one before.
        writeSettings ({ { "window_scalefactor", text } });
        EXPECT_FLOAT_EQ (loaded()->windowScaleFactor, expected);
    }
}

// Stored width and height are used together, and only when the width parses and differs from 1140.
// A width of 1140 with height 900 keeps 650. A height alone changes nothing. A width of 800 with
// no height gives 800 by 650. "1205.0" and "700.9" give 1205 and 700, so the fraction is dropped.
// "1205px" and an int overflow are rejected.
TEST_F (PluginSettingStateTest, StoredSizeReplacesBothOnlyWhenWidthDiffers)
{
    struct Case
    {
        KeyValues values;
        int width;
        int height;
    };
    const std::vector<Case> cases {
        { { { "window_width", "1140" }, { "window_height", "900" } }, 1140, 650 },
        { { { "window_width", "800" }, { "window_height", "500" } }, 800, 500 },
        { { { "window_width", "800" } }, 800, 650 },
        { { { "window_height", "900" } }, 1140, 650 },
        { { { "window_width", "wide" }, { "window_height", "900" } }, 1140, 650 },
        { { { "window_width", "99999999999" }, { "window_height", "900" } }, 1140, 650 },
        { { { "window_width", "1205.0" }, { "window_height", "700.9" } }, 1205, 700 },
        { { { "window_width", "1205px" }, { "window_height", "700" } }, 1140, 650 },
    };

    for (const auto& c : cases)
    {
        // The trace shows the first key and value, which is enough to tell the cases apart.
        SCOPED_TRACE (c.values.front().first + "=" + c.values.front().second);
        writeSettings (c.values);
        auto s = loaded();
        EXPECT_EQ (s->windowWidth, c.width);
        EXPECT_EQ (s->windowHeight, c.height);
    }
}

// Saving a width of zero or less writes the default 1140 by 650, whatever height was set.
TEST_F (PluginSettingStateTest, SizeWithoutPositiveWidthSavesDefaultSize)
{
    const std::vector<std::pair<int, int>> sizes { { 0, 300 }, { -5, 300 } };
    for (const auto& [width, height] : sizes)
    {
        SCOPED_TRACE (width);
        auto s = loaded();
        s->windowWidth = width;
        s->windowHeight = height;
        s->updateAndSaveSettingFile();
        EXPECT_EQ (storedValue ("window_width"), juce::String ("1140"));
        EXPECT_EQ (storedValue ("window_height"), juce::String ("650"));
    }
}

// A stored preset or scale folder is kept only when it is an absolute path to an existing
// directory. A missing path, an empty string, a relative path that does exist below root, and a
// regular file all fall back to the defaults.
TEST_F (PluginSettingStateTest, StoredFoldersAreKeptOnlyWhenTheyExist)
{
    const auto existing = root.getChildFile ("mine/presets");
    const auto existingScales = root.getChildFile ("mine/scales");
    ASSERT_TRUE (existing.createDirectory().wasOk());
    ASSERT_TRUE (existingScales.createDirectory().wasOk());
    const auto aFile = root.getChildFile ("mine/file.txt");
    ASSERT_TRUE (aFile.replaceWithText ("x"));

    struct Case
    {
        juce::String stored;
        juce::String storedScale;
        juce::String preset;
        juce::String scale;
    };
    const std::vector<Case> cases {
        { existing.getFullPathName(), existingScales.getFullPathName(), existing.getFullPathName(),
          existingScales.getFullPathName() },
        { root.getChildFile ("gone").getFullPathName(), root.getChildFile ("gone2").getFullPathName(),
          defaultPresetPath(), defaultScalePath() },
        { "", "", defaultPresetPath(), defaultScalePath() },
        { "mine/presets", "mine/scales", defaultPresetPath(), defaultScalePath() },
        { aFile.getFullPathName(), aFile.getFullPathName(), defaultPresetPath(), defaultScalePath() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored);
        // The scale folder is stored under its own key next to the preset folder.
        writeSettings ({ { "presetLocation", c.stored }, { "presetLocation_scale", c.storedScale } });
        auto s = loaded();
        EXPECT_EQ (s->presetFolder.toString(), c.preset);
        EXPECT_EQ (s->scaleFolderPath, c.scale);
    }
}

// A stored folder deleted after it was saved is replaced by the default on load, and the next save
// writes that default. Neither step creates the default folder on disk.
TEST_F (PluginSettingStateTest, DeletedPresetFolderIsReplacedAndNextSaveWritesDefault)
{
    const auto folder = root.getChildFile ("old presets");
    ASSERT_TRUE (folder.createDirectory().wasOk());
    writeSettings ({ { "presetLocation", folder.getFullPathName() } });
    ASSERT_TRUE (folder.deleteRecursively());

    auto s = loaded();
    EXPECT_EQ (s->presetFolder.toString(), defaultPresetPath());
    s->updateAndSaveSettingFile();
    EXPECT_EQ (storedValue ("presetLocation"), defaultPresetPath());
    EXPECT_FALSE (PluginSettingState::getDefaultPresetFolder().exists());
}

// The inner block destroys the first instance before a new one reads the file, so the values can
// only arrive through the file.
TEST_F (PluginSettingStateTest, MidiMapNotesReachANewInstance)
{
    {
        auto s = loaded();
        s->midiMapTp = 5;
        s->midiMapPtrn = 60;
        s->updateAndSaveSettingFile();
    }
    EXPECT_EQ (storedValue ("midimap_tp"), juce::String ("5"));
    EXPECT_EQ (storedValue ("midimap_ptrn"), juce::String ("60"));

    auto fresh = loaded();
    EXPECT_EQ (fresh->midiMapTp, 5);
    EXPECT_EQ (fresh->midiMapPtrn, 60);
}

// MIDI notes are limited to 0 to 127, and "64.0" is accepted as 64. Text that does not parse falls
// back to the defaults of 12 and 36.
TEST_F (PluginSettingStateTest, MidiMapNotesOutsideTheMidiRangeAreLimited)
{
    struct Case
    {
        const char* text;
        int tp;
        int ptrn;
    };
    const std::vector<Case> cases {
        { "200", 127, 127 }, { "-4", 0, 0 }, { "note", 12, 36 }, { "64", 64, 64 }, { "64.0", 64, 64 }
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        writeSettings ({ { "midimap_tp", c.text }, { "midimap_ptrn", c.text } });
        auto s = loaded();
        EXPECT_EQ (s->midiMapTp, c.tp);
        EXPECT_EQ (s->midiMapPtrn, c.ptrn);
    }
}

// "0" reads as false and any other number as true. A save writes back the text as found: "7" stays
// "7", not "1". With no file, the key is never written.
TEST_F (PluginSettingStateTest, ResizeCornerFlagIsReadButNeverWritten)
{
    const std::vector<std::pair<const char*, bool>> cases { { "0", false }, { "1", true }, { "7", true } };
    for (const auto& [text, expected] : cases)
    {
        SCOPED_TRACE (text);
        writeSettings ({ { "resize_rightcorner", text } });
        auto s = loaded();
        EXPECT_EQ (s->resizeRightCorner, expected);
        s->updateAndSaveSettingFile();
        EXPECT_EQ (storedValue ("resize_rightcorner"), juce::String (text)); // kept as found
    }

    // A save after loading with no file writes no resize_rightcorner key at all.
    settingsFile().deleteFile();
    auto s = loaded();
    s->updateAndSaveSettingFile();
    EXPECT_FALSE (storedValue ("resize_rightcorner").has_value());
}

// Saving with nothing changed must not rewrite the file, and neither must destroying the instance.
// The file's time is set to a fixed past moment so that any rewrite, even one within the same
// second, shows up as a changed time.
TEST_F (PluginSettingStateTest, UnchangedSettingsDoNotRewriteTheFile)
{
    const auto oldTime = juce::Time (2001, 0, 1, 12, 0);
    {
        auto s = loaded();
        s->windowScaleFactor = 1.1f;
        s->windowWidth = 900;
        s->windowHeight = 600;
        s->updateAndSaveSettingFile();
        ASSERT_TRUE (settingsFile().existsAsFile());
        ASSERT_TRUE (settingsFile().setLastModificationTime (oldTime));
        const auto content = settingsFile().loadFileAsString();

        s->updateAndSaveSettingFile();
        EXPECT_EQ (settingsFile().getLastModificationTime(), oldTime);
        EXPECT_EQ (settingsFile().loadFileAsString(), content);
    }
    // The state is destroyed at the end of the block above, so a changed time here would come from
    // the destructor.
    EXPECT_EQ (settingsFile().getLastModificationTime(), oldTime) << "destruction wrote a clean file";

    // What was written reads back to the same values, so a new instance saves nothing either.
    auto again = loaded();
    // The stored 1.1 reads back equal to what was saved, so the load counts as unchanged and the
    // next save writes nothing.
    EXPECT_FLOAT_EQ (again->windowScaleFactor, 1.1f);
    again->updateAndSaveSettingFile();
    EXPECT_EQ (settingsFile().getLastModificationTime(), oldTime);

    // A single real change must trigger a write and update the stored value.
    again->midiMapPtrn = 40;
    again->updateAndSaveSettingFile();
    EXPECT_NE (settingsFile().getLastModificationTime(), oldTime);
    EXPECT_EQ (storedValue ("midimap_ptrn"), juce::String ("40"));
}

// A file that cannot be read as a whole gives all defaults. Even the truncated XML, whose first
// entry is complete, does not yield scale 3. The next save then replaces the file with a valid
// one.
TEST_F (PluginSettingStateTest, MalformedFileGivesDefaultsAndIsReplacedOnSave)
{
    // Binary forms JUCE also accepts: a huge entry count over a short body, and broken gzip.
    const std::string hugeCount ("PROP\xff\xff\xff\x7f\x05garbage", 16);
    // The explicit lengths keep bytes that a plain C string would cut off at a NUL.
    const std::vector<std::string> contents {
        "",
        "not xml at all",
        "<PROPERTIES><VALUE name=\"window_scalefactor\" val=\"3\"/><VALUE name=\"midimap_tp\" va",
        "<OTHER><VALUE name=\"midimap_tp\" val=\"3\"/></OTHER>",
        hugeCount,
        "CPRP not really gzip",
        std::string ("\x00\x01\x02\xfe\xff", 5),
    };

    // Cases are traced by index because several entries are binary.
    for (size_t i = 0; i < contents.size(); ++i)
    {
        const auto& text = contents[i];
        SCOPED_TRACE (i);
        writeRawSettings (text);
        auto s = loaded();
        expectDefaults (*s, defaultPresetPath(), defaultScalePath());

        s->updateAndSaveSettingFile();
        // midimap_tp reads back as the default 12 only if the save wrote a complete, parseable
        // file.
        EXPECT_EQ (storedValue ("midimap_tp"), juce::String ("12"));
    }
}

// setPresetFolderPath stores and saves the path at once, even though this folder was never
// created. setCurPresetPath keeps the path exactly as given.
TEST_F (PluginSettingStateTest, SettingThePresetFolderSavesAtOnce)
{
    auto s = loaded();
    const auto folder = root.getChildFile ("chosen").getFullPathName();
    s->setPresetFolderPath (folder);
    EXPECT_EQ (s->presetFolder.toString(), folder);
    EXPECT_EQ (storedValue ("presetLocation"), folder);

    s->setCurPresetPath ("/somewhere/a.trelvo");
    EXPECT_EQ (s->curPresetPath, "/somewhere/a.trelvo");
}

// applyChosenPresetFolder rejects an empty File, a missing path and a regular file: the folder
// stays at the default and nothing is written. An existing directory is applied and saved.
TEST_F (PluginSettingStateTest, ChosenFolderIsSavedOnlyWhenItExists)
{
    const auto chosen = root.getChildFile ("picked");
    ASSERT_TRUE (chosen.createDirectory().wasOk());
    const auto aFile = root.getChildFile ("picked.txt");
    ASSERT_TRUE (aFile.replaceWithText ("x"));

    auto s = loaded();
    for (const auto& rejected : { juce::File(), root.getChildFile ("missing"), aFile })
    {
        SCOPED_TRACE (rejected.getFullPathName());
        s->applyChosenPresetFolder (rejected);
        EXPECT_EQ (s->presetFolder.toString(), defaultPresetPath());
        EXPECT_FALSE (settingsFile().exists());
    }

    s->applyChosenPresetFolder (chosen);
    EXPECT_EQ (s->presetFolder.toString(), chosen.getFullPathName());
    EXPECT_EQ (storedValue ("presetLocation"), chosen.getFullPathName());
}

// Each save writes the instance's whole state. The second instance still holds the default 12, so
// it overwrites the first instance's 1.
TEST_F (PluginSettingStateTest, LastInstanceToSaveWinsTheWholeFile)
{
    auto first = loaded();
    auto second = loaded();
    first->midiMapTp = 1;
    first->updateAndSaveSettingFile();
    second->midiMapPtrn = 2;
    second->updateAndSaveSettingFile();

    EXPECT_EQ (storedValue ("midimap_tp"), juce::String ("12"));
    EXPECT_EQ (storedValue ("midimap_ptrn"), juce::String ("2"));
}

//==============================================================================
TEST_F (PluginSettingStateTest, PresetNameFromAnotherThreadReachesTheValue)
{
    // setPresetName from another thread makes getPresetName return the new name at once. The
    // presetName Value changes only after the message thread runs the queued update, so the test
    // pumps until it does.
    PluginSettingState s;
    std::thread host ([&s] { s.setPresetName ("From Host"); });
    host.join();

    EXPECT_EQ (s.getPresetName(), "From Host");
    EXPECT_TRUE (testsupport::pumpUntil ([&s] { return s.presetName.toString() == "From Host"; }));
}

// On the message thread, the Value and the getter both change during the call.
TEST_F (PluginSettingStateTest, PresetNameOnMessageThreadIsImmediate)
{
    PluginSettingState s;
    s.setPresetName ("Local");
    EXPECT_EQ (s.presetName.toString(), "Local");
    EXPECT_EQ (s.getPresetName(), "Local");
}

// Two hundred updates are queued from another thread, then "Newest" is set directly. Running the
// queue afterwards must not bring back any of the older host names.
TEST_F (PluginSettingStateTest, QueuedPresetNameNeverOverwritesANewerOne)
{
    PluginSettingState s;
    std::thread host ([&s] {
        for (int i = 0; i < 200; ++i)
            s.setPresetName ("Host " + juce::String (i));
    });
    host.join();

    s.setPresetName ("Newest");
    drainMessages();
    EXPECT_EQ (s.presetName.toString(), "Newest");
    EXPECT_EQ (s.getPresetName(), "Newest");

    // A queued update that is newer than the direct one is still applied once the queue runs.
    std::thread again ([&s] { s.setPresetName ("Second"); });
    again.join();
    EXPECT_TRUE (testsupport::pumpUntil ([&s] { return s.presetName.toString() == "Second"; }));
}

// The host thread queues an update, then the state is destroyed before the queue runs.
TEST_F (PluginSettingStateTest, QueuedPresetNameAfterDestructionDoesNothing)
{
    auto s = std::make_unique<PluginSettingState>();
    std::thread host ([&s] { s->setPresetName ("Late"); });
    host.join();
    s.reset();

    bool marker = false;
    // Messages are dispatched in order, so once this later marker has run, the queued update has
    // been dispatched after destruction. The test only expects that to do nothing.
    juce::MessageManager::callAsync ([&marker] { marker = true; });
    EXPECT_TRUE (testsupport::pumpUntil ([&marker] { return marker; }));
}
} // namespace
