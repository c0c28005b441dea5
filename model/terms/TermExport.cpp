// Terms written as formulas: the signed sum of the REML report and the rows of
// the coefficient workbook (SpreadsheetML with live R1C1 formulas).
#include "model/terms/OoModelTerm.h"

#include "foundation/values/MissingValues.h"
#include "foundation/values/OoStringArray.h"
#include "foundation/values/OoValue.h"

#include <cstdio>
#include <locale>
#include <ostream>
#include <sstream>

// The result is a product with '*' between its parts: the coefficient unless it is 1, then one
// cell reference repeated once for each power. With coefficient 2, A^2 B, row offset -5 and both
// factors flagged, it reads 2, R[-5] twice and R[-4] once. Coefficient 1 with no powers leaves no
// parts, so the row writer handles the intercept itself.
std::string OoTerm::GetSpreadsheetFormula(int rowOffset, int columnOffset,
                                          const OoSortableArray<bool>& factorRows) const {
  OoStringArray parts;
  if (m_coefficient != 1.0) parts.push_back(OoValue(m_coefficient).ToString());
  int row = rowOffset;
  char reference[48];
  const Exponents exponents = GetExponents();
  for (std::size_t i = 0; i < exponents.size(); ++i) {
    const short e = exponents[i];
    if (e > 0) {
      std::snprintf(reference, sizeof reference, "R[%d]C[%d]", row, columnOffset);
      for (short k = 0; k < e; ++k) parts.push_back(reference);
    }
    // Only a flagged factor takes up a sheet row; the others, and those past the end of the flags,
    // leave the next reference where it is.
    if (i < factorRows.size() && factorRows[i]) ++row;
  }
  return parts.Join("*");
}

std::string& OoModelTerm::GetSpreadsheetRow(std::string& out, int firstFactorRow, int currentRow,
                                            const OoSortableArray<bool>& factorRows, double coefficient,
                                            int columnOffset) const {
  // A missing coefficient means the term's own is used.
  if (IsMissing(coefficient)) coefficient = m_coefficient;
  // Workbook numbers are always in the C format, whatever the user's locale.
  std::ostringstream row;
  row.imbue(std::locale::classic());
  row << "<Row><Cell><Data ss:Type=\"String\">" << TermKindName(*this) << "</Data></Cell>";
  row << "<Cell><Data ss:Type=\"Number\">" << coefficient << "</Data></Cell>";
  // Raised only after the visible number is written, so that cell keeps the stream's default six
  // digits while the formula gets 16.
  row.precision(16);
  row << "<Cell ss:Formula=\"=" << coefficient << '*';
  const bool several = m_monomials.size() > 1;
  if (several) row << '(';
  if (IsIntercept()) {
    row << '1';
  } else {
    bool first = true;
    for (const OoTerm& m : m_monomials) {
      if (!first && m.GetCoefficient() >= 0.0) row << '+';
      // The offset is relative to the row being written: first factor row 3 seen from row 10 gives
      // R[-7].
      row << m.GetSpreadsheetFormula(firstFactorRow - currentRow, columnOffset, factorRows);
      first = false;
    }
  }
  if (several) row << ')';
  row << "\"><Data ss:Type=\"Number\">0</Data></Cell></Row>";
  out = row.str();
  return out;
}

std::ostream& operator<<(std::ostream& os, const OoModelTerm& term) {
  bool first = true;
  for (const OoTerm& m : term.GetMonomials()) {
    OoTerm scaled(m);
    // The sign that matters is that of the product: term coefficient -2 over monomials 1 and -3
    // gives -2 and 6, so a plus goes before the second.
    const double x = m.GetCoefficient() * term.GetCoefficient();
    scaled.SetCoefficient(x);
    if (!first && x >= 0.0) os << '+';
    os << scaled.GetName(true);
    first = false;
  }
  return os;
}
