#pragma once
// The Office Open XML packages of the Word and PowerPoint exports: named
// parts zipped in memory (libzip), read back, and the picture of the
// clipboard as the PNG the packages carry.
#include <string>
#include <vector>

class OoMetafilePicture;

struct OoPackagePart {
  std::string name;
  std::string data;
};

// The zip file of the parts in their order. Throws std::runtime_error with
// the library's reason when the archive cannot be made.
std::string BuildOfficePackage(const std::vector<OoPackagePart>& parts);
// The parts of a zip file in memory; throws std::runtime_error when it is
// not one.
std::vector<OoPackagePart> ReadOfficePackage(const std::string& zipBytes);

// A picture as PNG bytes with its pixel size.
struct OoOfficePicture {
  std::string png;
  int width = 0;
  int height = 0;
};

// The picture played at twice its size, scaled down with its aspect kept
// so that neither side passes 4096 pixels, as PNG over a white ground.
// Throws std::runtime_error when the picture is empty or the image cannot
// be made.
OoOfficePicture RenderOfficePicture(const OoMetafilePicture& picture);

// The pixel size of PNG bytes (0 × 0 when they are not PNG).
void PngSize(const std::string& png, int& width, int& height);

// Text escaped for XML character data and attribute values.
std::string EscapeXml(const std::string& text);
