#pragma once
// The export stream for a file, chosen by the extension of the file's name:
// "tsv" and "txt" tab-separated text, "csv" text separated by the list
// separator (";" under a decimal comma, else ","), "html" an HTML document,
// and XML for every other extension and for a name without one. The SYLK and
// rich-text streams are made by the clipboard copy, never by extension.
#include <memory>
#include <string>

class OoExportStream;
class OoStream;

// The device keeps the file name (a disk stream, or a stream over a file
// device); a device without one gives XML. For the delimited streams the
// device's separator is set first. The caller deletes the stream before the
// device.
std::unique_ptr<OoExportStream> CreateExportStream(OoStream& device, bool writeEmptyAttributes);
// The same for the extension given (lower-case, without the dot), whatever
// file the device writes: a file written to a temporary name first takes the
// stream of its target's name.
std::unique_ptr<OoExportStream> CreateExportStream(OoStream& device, const std::string& extension,
                                                   bool writeEmptyAttributes);

// True for the extensions (any case) that export a graph's data as a table:
// "tsv", "txt", "csv", "html" and "xml".
bool IsTableExportExtension(const std::string& fileName);
