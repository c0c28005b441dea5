#pragma once
// OoPresentation: a PowerPoint presentation (.pptx, Office Open XML, 16:9)
// that the exports add slides to: one slide per table, or one slide with a
// picture fitted into the content area. It carries one slide master, one
// "Title and Content" layout and a theme of its own.
#include "simulation/HtmlTables.h"
#include "simulation/OfficePackage.h"

#include <string>
#include <vector>

class OoPresentation {
 public:
  static constexpr long long kSlideWidthEmu = 12192000;
  static constexpr long long kSlideHeightEmu = 6858000;
  // The content placeholder of the layout.
  static constexpr long long kContentLeftEmu = 838200;
  static constexpr long long kContentTopEmu = 1825625;
  static constexpr long long kContentWidthEmu = 10515600;
  static constexpr long long kContentHeightEmu = 4351338;

  // A new last slide holding the table in the content area.
  void AddTableSlide(const OoHtmlTable& table);
  // A new last slide with the picture fitted into the content area,
  // centred.
  void AddPictureSlide(const OoOfficePicture& picture);
  int SlideCount() const { return static_cast<int>(m_slides.size()); }

  std::vector<OoPackagePart> Parts() const;
  std::string Package() const { return BuildOfficePackage(Parts()); }

 private:
  struct Slide {
    std::string shapes;
    // 0: no picture; else the number of its media file.
    int image = 0;
  };
  std::vector<Slide> m_slides;
  std::vector<std::string> m_media;
};
