#pragma once
// The VarTran model export of the open study: the file's text for a design
// (VarTranWriter with the current VarTran settings, the document's title and
// the fits of the document's analyses) and the exporter that the document's
// ".vta" saves and exports call (SetVarTranExporter, document/files/DesignFiles.h),
// which the program installs at its start.
#include <string>

class FileIO;
class OoDesign;

// The whole model file: the VarTran settings are loaded again first; the
// title is the document's (OoDocument::GetTitle); a response's fit is the
// one of the document's analysis of that response of this design, none
// when the document holds no such analysis.
std::string WriteVarTranModel(const OoDesign& design);

// Builds the text, writes it to the open device in one piece and closes the
// device. A device failure (XFileError) shows message 313 "Failed to save
// <path>" with the device's path and gives false; nothing is written when
// building the text fails (its exception passes on).
bool ExportVarTranFile(OoDesign& design, FileIO& device);
