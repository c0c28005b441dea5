#pragma once
// The two display switches of a design build, process-wide: whether the
// design-build window shows the design's title and description
// (ShowDesignDescription, the inverse of the general preference
// OmitDesignDescription) and whether the factor pages enter factors as rows
// (HorizontalFactorEntry, the general preference FactorTableAsRows). The
// builder view reads them from the preferences whenever it is made and
// writes them back at every toggle; the build window and the factor pages
// read them.

// Sets both flags from the general preferences.
void ReadBuildDisplayFlags();

bool ShowDesignDescription();
void SetShowDesignDescription(bool show);
bool HorizontalFactorEntry();
void SetHorizontalFactorEntry(bool rows);
