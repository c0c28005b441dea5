#pragma once

#include <string>

// Where the program's own files end and the user's begin: the installation
// (the resources beside or above the program, the tutorials) is read, never
// written.

// Whether the path lies in the folder (or is it), both taken as they are on
// the disk.
bool IsWithinFolder(const std::string& path, const std::string& folder);

// The tutorial folder: the preference's, or while that is empty the one that
// comes with the program beside its help book.
std::string TutorialFolder();

// The user's own folder of design files: the preference DataPath when it is
// set, else the program's folder of the user's data.
std::string UserDesignFolder();

// Files of the installation: the program's resources and the tutorials.
bool IsInstalledFile(const std::string& path);

// An existing regular file this user may not write: no write bit in its
// mode, or refused by the system (a read-only disk, another user's file).
bool IsReadOnlyFile(const std::string& path);

// A path inside the program's resources folder.
bool IsProgramResourceFile(const std::string& path);

// A design file a save must not write: one of the program's resources, or
// an existing file the user may not write (no write bit in its mode, or
// refused by the system for this user, as on a read-only disk).
bool IsUnwritableDesignFile(const std::string& path);
