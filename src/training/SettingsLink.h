#pragma once

// The settings window as the level logic sees it: the settings copy is taken
// from the window at every level start, and a level decision writes the copy
// back and takes it again, so that the window's own rules settle it. The data
// module, which owns both the copy and the window, does the work.
class SettingsLink {
public:
    virtual ~SettingsLink() = default;

    // Brings the window's edits into range and copies its controls into the copy.
    virtual void ReadSettings() = 0;
    // Writes the copy back into the window's controls.
    virtual void WriteSettings() = 0;

protected:
    SettingsLink() = default;
    SettingsLink(const SettingsLink&) = default;
    SettingsLink& operator=(const SettingsLink&) = default;
};
