// The editor's preset menus: the global preset menu, the preset browser, the arrows, and the
// handler both menus share.

#include "gui/editor/PluginEditor.h"

#include "processor/FolderWalker.h"

namespace
{
// Number of pixels the menu's target area is moved up from its anchor button.
constexpr int presetMenuLift = 8;

/** The preset folder, or an invalid File when the setting holds no absolute path. */
juce::File presetFolderOf (const DormikAudioProcessor& p)
{
    const auto path = p.presetFolder.toString();
    // A relative or empty setting gives an invalid File rather than a path resolved against the
    // working directory.
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

void showPresetMenu (DormikAudioProcessorEditor& editor, juce::PopupMenu menu, juce::Component& anchor)
{
    // The menu answers asynchronously and the editor may be gone by then; a result of 0 means the
    // menu was dismissed without a choice.
    juce::Component::SafePointer<DormikAudioProcessorEditor> safeEditor (&editor);
    menu.showMenuAsync (DormikAudioProcessorEditor::presetMenuOptions (anchor), [safeEditor] (int result) {
        if (safeEditor != nullptr && result > 0)
            safeEditor->menuHandler (result);
    });
}
} // namespace

juce::PopupMenu::Options DormikAudioProcessorEditor::presetMenuOptions (juce::Component& anchor)
{
    // The target component first: in JUCE 7 it also sets the target area, which would drop the lift.
    return juce::PopupMenu::Options()
        .withMinimumWidth (180)
        .withStandardItemHeight (40)
        .withMaximumNumColumns (8)
        .withTargetComponent (&anchor)
        .withTargetScreenArea (anchor.getScreenBounds().translated (0, -presetMenuLift));
}

juce::PopupMenu DormikAudioProcessorEditor::buildGlobalMenu() const
{
    juce::PopupMenu menu;
    menu.addItem (idNewPreset, "New preset");
    menu.addItem (idOpenPreset, "Open preset");
    menu.addItem (idSavePreset, "Save Preset");
    menu.addItem (idSavePresetAs, "Save Preset as...");
    menu.addItem (idSaveAsDefault, "Save as Default");
    // Rename is greyed out while no preset file is current.
    menu.addItem (idRename, "Rename", processor.curPresetPath.isNotEmpty());
    menu.addItem (idOpenPresetFolder, "Open Preset Folder");
    menu.addItem (idSetPresetFolder, "Set Preset Folder");
    return menu;
}

void DormikAudioProcessorEditor::openGlobalMenu (juce::TextButton* anchor)
{
    // A null anchor shows no menu.
    if (anchor != nullptr)
        showPresetMenu (*this, buildGlobalMenu(), *anchor);
}

//==============================================================================
void DormikAudioProcessorEditor::addListingToMenu (juce::PopupMenu& menu, const trelvo::files::FolderListing& listing,
                                                   const juce::String& currentPath, bool sortFiles)
{
    // Sub-folders come first, each as a sub-menu filled by the same function, and their files are
    // always sorted.
    for (const auto& sub : listing.subFolders)
    {
        juce::PopupMenu subMenu;
        addListingToMenu (subMenu, sub, currentPath, true);
        menu.addSubMenu (sub.folder.getFileName(), subMenu, true);
    }

    // The files are copied so sorting leaves the listing unchanged.
    auto files = listing.files;
    if (sortFiles)
        trelvo::files::sortByPath (files);
    for (const auto& file : files)
    {
        const auto path = file.getFullPathName();
        // presetTicked is shared across the whole recursion, so only the first entry whose path
        // equals currentPath gets a tick; the caller must reset it before a new listing.
        const bool ticked = ! presetTicked && path == currentPath;
        presetTicked = presetTicked || ticked;
        // Each entry's id is its index in presetPathList plus 1, so the third file listed gets id
        // 3 and its path sits at index 2; ids start at 1 because 0 means a dismissed menu.
        // presetArrow relies on the same numbering.
        menu.addItem ((int) presetPathList.size() + 1, presetfiles::nameOf (file), true, ticked);
        presetPathList.push_back (path);
    }
}

// Clears neither presetPathList nor presetTicked, so its entries are numbered after whatever is
// already listed; here the folder's own files are sorted as well.
void DormikAudioProcessorEditor::addFilesToMenu2 (juce::PopupMenu& menu, juce::String folderPath,
                                                  juce::String& currentPath)
{
    if (! juce::File::isAbsolutePath (folderPath))
        return;
    addListingToMenu (menu, trelvo::files::listFolder (juce::File (folderPath), presetfiles::extension), currentPath,
                      true);
}

void DormikAudioProcessorEditor::listPresetFolder (juce::PopupMenu& menu, const juce::String& folderPath,
                                                   const juce::String& currentPath)
{
    // The list and the tick flag are reset before the path is checked, so a relative folder
    // setting leaves an empty list and the menu ids stay in step with the list.
    presetPathList.clear();
    presetTicked = false;
    if (! juce::File::isAbsolutePath (folderPath))
        return;

    // The preset folder's own files keep the order the folder lists them in; those of its
    // sub-folders are sorted.
    addListingToMenu (menu, trelvo::files::listFolder (juce::File (folderPath), presetfiles::extension), currentPath,
                      false);
}

juce::PopupMenu DormikAudioProcessorEditor::buildPresetMenu()
{
    juce::PopupMenu menu;
    listPresetFolder (menu, processor.presetFolder.toString(), processor.curPresetPath);
    return menu;
}

void DormikAudioProcessorEditor::openPresetMenu (juce::TextButton* anchor)
{
    if (anchor == nullptr)
        return;
    auto menu = buildPresetMenu();
    // A folder with neither presets nor sub-folders shows no menu at all.
    if (menu.getNumItems() > 0)
        showPresetMenu (*this, menu, *anchor);
}

//==============================================================================
int DormikAudioProcessorEditor::presetSelectArrow (bool next, juce::String& currentPath, juce::String& folderPath,
                                                   juce::String presetName)
{
    // Exactly what the browser lists, in its order.
    juce::PopupMenu scratch;
    // Called for its side effect: it rebuilds presetPathList exactly as the browser would, and the
    // scratch menu is thrown away.
    listPresetFolder (scratch, folderPath, currentPath);

    const int size = (int) presetPathList.size();
    if (size == 0)
        return 0;

    int position = -1;
    for (int i = 0; i < size && position < 0; ++i)
    {
        const auto& path = presetPathList[(size_t) i];
        // A current path is matched exactly; without one, the first file whose name equals the
        // preset name counts.
        if (currentPath.isNotEmpty() ? path == currentPath
                                     : presetName.isNotEmpty() && presetfiles::nameOf (juce::File (path)) == presetName)
            position = i;
    }

    // When the current preset is not in the list, next starts at the first entry and previous at
    // the last.
    if (position < 0)
        return next ? 1 : size;
    // Returns a 1-based menu id and wraps at both ends: with 5 entries, next from index 4 gives id
    // 1, next from index 2 gives id 4 (index 3), previous from index 2 gives id 2, and previous
    // from index 0 gives id 5.
    if (next)
        return position < size - 1 ? position + 2 : 1;
    return position > 0 ? position : size;
}

void DormikAudioProcessorEditor::presetArrow (int next)
{
    auto currentPath = processor.curPresetPath;
    auto folder = processor.presetFolder.toString();
    // Any nonzero next counts as forward.
    const int id = presetSelectArrow (next != 0, currentPath, folder, processor.getPresetName());
    // The 0 returned for an empty folder fails this range check, so nothing is loaded.
    if (id >= 1 && id <= (int) presetPathList.size())
        loadMyPreset (id);
}

//==============================================================================
void DormikAudioProcessorEditor::menuHandler (int id)
{
    switch (id)
    {
        case idSavePreset:
        // savePreset is given the id so it can tell a plain save from save-as.
        case idSavePresetAs: savePreset (id); break;
        case idNewPreset: newPreset(); break;
        case idRename: renamePreset(); break;
        case idSetPresetFolder: processor.selectPresetFolderLocation(); break;
        case idOpenPresetFolder: openPresetFolder(); break;

        case idOpenPreset:
        {
            const auto current = processor.curPresetPath;
            // The chooser starts in the current preset's folder, or else in the preset folder,
            // which may be an invalid File.
            auto start = juce::File::isAbsolutePath (current) ? juce::File (current).getParentDirectory()
                                                              : presetFolderOf (processor);
            // The chooser is kept in a member so it stays alive while the asynchronous dialog is
            // open; it uses the native dialog and filters for preset files.
            fileChooser = std::make_unique<juce::FileChooser> ("", start, "*.trelvo", true, false, nullptr);
            juce::Component::SafePointer<DormikAudioProcessorEditor> safeThis (this);
            fileChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                                      [safeThis] (const juce::FileChooser& chooser) {
                                          // A cancelled chooser returns an empty File, which loads
                                          // nothing.
                                          if (safeThis != nullptr && chooser.getResult() != juce::File())
                                              safeThis->loadPresetWithFile (chooser.getResult());
                                      });
            break;
        }

        case idSaveAsDefault: saveAsDefault(); break;

        default:
            // Any other positive id is a browser entry numbered by addListingToMenu.
            if (id > 0)
                loadMyPreset (id);
            break;
    }
}
