// Opens every file of a folder through a design-file target's own entry, in
// the plain build, for measuring the open and comparing it before and after a
// change:
//   open_<name> SEEDS            every seed opened once (for callgrind or a clock)
//   open_<name> SEEDS OUT        and for each seed written to OUT: <seed>.txt, whether
//                                it opened and the messages shown; <seed>.vq8 and
//                                <seed>.vqpx, the design saved back in both formats
//                                while it is open (none when it did not open); for the
//                                readers-alone targets (open_<format>_design_read) whether
//                                the read was complete, its messages and <seed>.vqpx, the
//                                design read written as XML
// The input file's path, name and folder in a message read IN, STEM and DIR,
// and OUT stands for the output folder, so two runs of the same program write
// the same files.
#include "document/files/DesignFiles.h"
#include "document/files/OoFileName.h"
#include "document/files/XmlDesignDocument.h"
#include "document/study/OoDocument.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/ShownErrors.h"
#include "fuzz/FuzzSupport.h"
#include "preferences/store/OoXmlMarkup.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  if (what.empty()) return;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s SEEDS [OUT]\n", argv[0]);
    return 2;
  }
  LLVMFuzzerInitialize(&argc, &argv);
  std::vector<std::filesystem::path> seeds;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1]))
    if (entry.is_regular_file()) seeds.push_back(entry.path());
  std::sort(seeds.begin(), seeds.end());
  std::vector<std::string> inputs;
  inputs.reserve(seeds.size());
  for (const auto& seed : seeds) inputs.push_back(ReadWhole(seed));

  const bool writing = argc == 3;
  const std::filesystem::path out = writing ? std::filesystem::absolute(argv[2]) : std::filesystem::path();
  if (writing) std::filesystem::create_directories(out);
  std::string shown;
  std::filesystem::path seed;
  if (writing) {
    SetMessageDisplayHook([&shown](const OoMessageBoxRequest& request) {
      shown += "box " + std::to_string(request.id) + " " + request.caption + ": " + request.text + "\n";
      return OoMessageBoxReply{};
    });
    fuzz::SetOpenObserver([&](const std::string& path, bool opened) {
      std::string text = opened ? "opened\n" : "not opened\n";
      const auto save = [&](const char* extension) {
        const std::filesystem::path written = out / (seed.filename().string() + extension);
        // A writer may refuse what the reader took (a model of more terms
        // than the binary format holds): the program shows the exception's
        // text, and so does the record.
        try {
          const bool saved = SaveDocumentFile(GetDocument(), OoFileName(written.string()));
          text += std::string("saved ") + extension + (saved ? " yes\n" : " no\n");
        } catch (const std::exception& error) {
          text += std::string("saved ") + extension + " no: " + error.what() + "\n";
        }
      };
      if (opened) {
        save(".vq8");
        save(".vqpx");
      }
      for (const std::string& error : TakeShownErrors()) shown += "error: " + error + "\n";
      text += shown;
      const std::filesystem::path input(path);
      ReplaceAll(text, input.string(), "IN");
      ReplaceAll(text, input.stem().string(), "STEM");
      ReplaceAll(text, input.parent_path().string(), "DIR");
      ReplaceAll(text, out.string(), "OUT");
      std::ofstream(out / (seed.filename().string() + ".txt"), std::ios::binary) << text;
      shown.clear();
    });
    // The readers-alone targets: the design read, as XML text.
    fuzz::SetReadObserver([&](OoDesign& read, bool complete) {
      std::string text = complete ? "read\n" : "not read\n";
      if (complete) {
        try {
          OoXmlMarkup doc;
          WriteXmlDocument(read, doc, "read.vqpx");
          std::ofstream(out / (seed.filename().string() + ".vqpx"), std::ios::binary) << doc.GetDoc();
        } catch (const std::exception& error) {
          text += std::string("not written: ") + error.what() + "\n";
        }
      }
      for (const std::string& error : TakeShownErrors()) shown += "error: " + error + "\n";
      text += shown;
      std::ofstream(out / (seed.filename().string() + ".txt"), std::ios::binary) << text;
      shown.clear();
    });
  }
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    seed = seeds[i];
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(inputs[i].data()), inputs[i].size());
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::fprintf(stderr, "%zu seeds: %.3f s, %.3f ms a seed\n", inputs.size(), seconds,
               inputs.empty() ? 0.0 : 1000 * seconds / static_cast<double>(inputs.size()));
  return 0;
}
