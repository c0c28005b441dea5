/*
 * Turns file error codes into fixed texts, which XFileError takes as its message on construction.
 */
#include "foundation/io/DeviceIO.h"

DeviceIO::~DeviceIO() = default;

std::string GetFileErrorText(int code) {
  // Codes -3, -6, -7 and -13 have a text here but no named constant in XFileError.
  switch (code) {
    case -1:
      return "Unexpected end of file.";
    case -2:
      return "File not open.";
    case -3:
      return "File is read only.";
    case -4:
      return "Couldn't close file.";
    case -5:
      return "Out of memory.";
    case -6:
      return "Not found.";
    case -7:
      return "Unexpected character in file.";
    case -8:
      return "File seek error.";
    case -9:
      return "File write error.";
    case -10:
      return "File read error.";
    case -11:
      return "File numeric range error.";
    case -13:
      return "File is in use.";
    default:
      return "Unknown file error.";
  }
}
