#pragma once
// The graph preference pages ("All Graphs", "XY Graphs", "Effects Graphs",
// "Surface Graphs"), the "Fonts and Colors" page and the graph sheets' axis
// page entered into the page table, and the graph UI hook's graph sheets,
// effects sheet and flag lines dialog connected to the program's own
// (PreferenceSheets.h, EditFlagLines). Called once where the window program
// starts; tests call it again after changing the table.
void InstallGraphPreferencePages();
