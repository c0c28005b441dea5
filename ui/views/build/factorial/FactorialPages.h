#pragma once
// The regular two-level pages and the builders' option dialogs in the
// window program: the page makers of kinds 8 (the fraction table), 12 (the
// generators) and 15 (the block names), the central composite options dialog
// and the base-factor dialog. The window program installs them at start.
struct FactorialPagesInstall {
  bool pages = true;
  bool dialogs = true;
};

// Enters the makers and the dialog hooks.
void InstallFactorialPages(FactorialPagesInstall what = {});
// Takes them out again (the factory and hooks answer as before).
void RemoveFactorialPages();
