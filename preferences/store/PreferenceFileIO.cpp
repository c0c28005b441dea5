#include "preferences/store/PreferenceFileIO.h"

#include <boost/filesystem.hpp>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

namespace fs = boost::filesystem;

namespace {

bool IsBlankFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  for (std::istreambuf_iterator<char> c(in), end; c != end; ++c) {
    if (!std::isspace(static_cast<unsigned char>(*c))) return false;
  }
  return true;
}

std::string& FailureOfThisThread() {
  thread_local std::string reason;
  return reason;
}

// Notes the reason and answers false, for a failed step.
bool Failed(std::string reason) {
  NoteXmlFileFailure(std::move(reason));
  return false;
}

}  // namespace

const std::string& LastXmlFileFailure() { return FailureOfThisThread(); }

void NoteXmlFileFailure(std::string reason) { FailureOfThisThread() = std::move(reason); }

EXmlFileState LoadXmlFile(const std::string& path, pugi::xml_document& doc, unsigned options) {
  // A folder (or any other file that is not a plain one) opens for reading
  // but has no length to read: the parser would size its buffer from it.
  boost::system::error_code status;
  if (fs::exists(path, status) && !fs::is_regular_file(path, status)) {
    doc.reset();
    return EXmlFileState::Unreadable;
  }
  const pugi::xml_parse_result result = doc.load_file(path.c_str(), options);
  switch (result.status) {
    case pugi::status_ok:
      return EXmlFileState::Loaded;
    case pugi::status_no_document_element:
      // Plain text reads as an empty document; only a file that is blank or
      // holds nothing but comments and declarations is an empty XML file.
      if (!doc.first_child() && !IsBlankFile(path)) return EXmlFileState::NotXml;
      return EXmlFileState::Loaded;
    case pugi::status_file_not_found: {
      // The parser reports any file it cannot open as not found.
      doc.reset();
      boost::system::error_code ec;
      return fs::exists(path, ec) ? EXmlFileState::Unreadable : EXmlFileState::Missing;
    }
    case pugi::status_io_error:
    case pugi::status_out_of_memory:
    case pugi::status_internal_error:
      doc.reset();
      return EXmlFileState::Unreadable;
    default:
      doc.reset();
      return EXmlFileState::NotXml;
  }
}

bool PrepareXmlFileForWrite(const std::string& path, EXmlFileState state) {
  NoteXmlFileFailure({});
  switch (state) {
    case EXmlFileState::Loaded:
    case EXmlFileState::Missing:
      return true;
    case EXmlFileState::Unreadable:
      return Failed("The file exists but cannot be read.");
    case EXmlFileState::NotXml: {
      boost::system::error_code ec;
      fs::copy_file(path, path + ".bak", fs::copy_options::overwrite_existing, ec);
      return !ec || Failed(ec.message());
    }
  }
  return false;
}

bool SaveXmlFile(const pugi::xml_document& doc, const std::string& path) {
  fs::path target(path);
  boost::system::error_code ec;
  if (fs::is_symlink(target, ec)) {
    const fs::path resolved = fs::canonical(target, ec);
    if (!ec) target = resolved;
  }
  ec.clear();
  NoteXmlFileFailure({});
  fs::path temp = target;
  temp += fs::unique_path(".%%%%-%%%%.tmp", ec);
  if (ec) return Failed(ec.message());
  errno = 0;
  if (!doc.save_file(temp.c_str(), "  ", pugi::format_indent, pugi::encoding_utf8)) {
    const int error = errno;
    fs::remove(temp, ec);
    return Failed(error != 0 ? std::strerror(error) : "The file could not be written.");
  }
  fs::rename(temp, target, ec);
  if (ec) {
    const std::string reason = ec.message();
    boost::system::error_code ignored;
    fs::remove(temp, ignored);
    return Failed(reason);
  }
  return true;
}
