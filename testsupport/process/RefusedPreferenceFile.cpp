/*
 * Puts a folder where the preference file belongs and points the given tables at that path. The
 * tables are held as plain pointers and must outlive this object.
 */
#include "testsupport/process/RefusedPreferenceFile.h"

#include "preferences/store/OoPreferences.h"
#include "preferences/store/OoXMLPreferences.h"

#include <memory>
#include <stdexcept>

namespace testsupport {

namespace fs = std::filesystem;

RefusedPreferenceFile::RefusedPreferenceFile(const fs::path& folder, std::initializer_list<OoPreferences*> tables)
    : m_path((folder / "refused" / "vqx.conf").string()), m_tables(tables) {
  // False also when the folders already exist, so a second object on the same folder throws. The
  // inner "held" keeps the blocking folder from being empty, so a plain remove cannot clear it
  // either.
  if (!fs::create_directories(fs::path(m_path) / "held"))
    throw std::runtime_error("The folder holding the place of " + m_path + " could not be made.");
  for (OoPreferences* table : m_tables) table->SetStore(std::make_unique<OoXMLPreferences>(m_path));
}

RefusedPreferenceFile::~RefusedPreferenceFile() {
  for (OoPreferences* table : m_tables) table->SetStore(nullptr);
}

void RefusedPreferenceFile::Allow() const { fs::remove_all(fs::path(m_path)); }

}  // namespace testsupport
