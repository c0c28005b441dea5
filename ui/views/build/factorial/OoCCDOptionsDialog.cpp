/*
 * Edits a set of central composite settings in place through control links and checks each change
 * in Validate. The links point straight at the caller's settings, so a typed value is already
 * stored when its check runs. An accepted change goes on to Recount, which updates the runs and
 * the alpha and then rewrites the alpha texts held here; a refused one queues a message and
 * returns before that. The number of hard-to-change factors decides which template and which group
 * of links are used.
 */
#include "ui/views/build/factorial/OoCCDOptionsDialog.h"

#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "preferences/groups/OoMathPrefs.h"
#include "ui/toolkit/controls/OoControlLinks.h"

namespace {

constexpr const char* kTitle = "CCD Options";
// OK, Cancel and Help.
constexpr int kButtonSet = 3;
constexpr int kMostReplicates = 100;
constexpr int kMostCenters = 1000;
constexpr int kMostGroupRuns = 100;
constexpr int kResetReplicates = 1;
constexpr int kResetCenters = 3;
constexpr double kSmallestAlpha = 0.1;
constexpr double kLargestAlpha = 6.0;
constexpr double kResetAlpha = 1.0;
constexpr int kDefaultHTCAxialRuns = 2;
constexpr int kDefaultCenterGroups = 3;
constexpr int kDefaultCentersPerGroup = 3;

// A missing alpha becomes an empty text rather than a formatted placeholder number.
std::string AlphaText(double alpha) {
  return IsMissing(alpha) ? std::string() : OoMathPrefs::GetCodedFormat().Format(alpha);
}

// Both limits count as inside: with 1 and 100, the values 1 and 100 pass while 0 and 101 do not.
bool Outside(int value, int low, int high) { return value < low || value > high; }

}  // namespace

OoCCDOptionsDialog::OoCCDOptionsDialog(OoCCDSettings& settings, int hardCount, int easyCount)
    : OoSmartObject(kTitle, TemplateFor(settings, hardCount)),
      m_settings(settings),
      m_hard(hardCount),
      m_easy(easyCount) {
  ShowAlphas();
}

// Hard-to-change factors win over blocks: one hard factor with three blocks gives 5237. With none,
// two or more block sizes give 5227, and one or no block size gives 5226. It is static because the
// base class needs the number before this object's own members exist.
int OoCCDOptionsDialog::TemplateFor(const OoCCDSettings& settings, int hardCount) {
  if (hardCount > 0) return kSplitPlotTemplate;
  return settings.mBlockSizes.size() >= 2 ? kBlockedTemplate : kOneBlockTemplate;
}

bool OoCCDOptionsDialog::IsKindEnabled(int kind) const {
  switch (kind) {
    case kRotatable:
      return m_rotatableEnabled != 0;
    case kSpherical:
      return m_sphericalEnabled != 0;
    case kOrthogonalBlocks:
      return m_blocksEnabled != 0;
    case kOrthogonalQuadratic:
      return m_quadraticEnabled != 0;
    case kPractical:
      return m_practicalEnabled != 0;
    default:
      // Face-centred and the user's own alpha have no flag and can be chosen at any time.
      return true;
  }
}

void OoCCDOptionsDialog::DefineLinks(OoControlLinks& links) {
  const auto add = [&links](const OoPropertyKey& key, OoLink link) { links.Add({key, link}); };
  OoCCDSettings& s = m_settings;
  // This split has to agree with TemplateFor, so that the links match the controls of the template
  // that was loaded. The block links use the same test of two block sizes.
  if (m_hard <= 0) {
    add(OoPropertyKey(kFactorialReps), OoLink(&s.mFactorialReps));
    if (s.mBlockSizes.size() >= 2) {
      add(OoPropertyKey(kFactorialBlockCenters), OoLink(&s.mCenterPerFactorialBlock));
      add(OoPropertyKey(kBlocksValue), OoLink(&m_blocksText));
      add(OoPropertyKey(kBlocksValue, "enab"), OoLink(&m_blocksEnabled));
    }
    add(OoPropertyKey(kAxialReps), OoLink(&s.mAxialReps));
    add(OoPropertyKey(kCenters), OoLink(&s.mCenterPerAxialBlock));
    add(OoPropertyKey(kRotatableValue), OoLink(&m_rotatableText));
    add(OoPropertyKey(kRotatableValue, "enab"), OoLink(&m_rotatableEnabled));
    add(OoPropertyKey(kQuadraticValue), OoLink(&m_quadraticText));
    add(OoPropertyKey(kQuadraticValue, "enab"), OoLink(&m_quadraticEnabled));
  } else {
    add(OoPropertyKey(kHTCAxialRuns), OoLink(&s.mRunsPerHTCAxialGroup));
    add(OoPropertyKey(kCenterGroups), OoLink(&s.mCenterGroups));
    add(OoPropertyKey(kCentersPerGroup), OoLink(&s.mRunsPerCenterGroup));
  }
  add(OoPropertyKey(kSphericalValue), OoLink(&m_sphericalText));
  add(OoPropertyKey(kSphericalValue, "enab"), OoLink(&m_sphericalEnabled));
  add(OoPropertyKey(kPracticalValue), OoLink(&m_practicalText));
  add(OoPropertyKey(kPracticalValue, "enab"), OoLink(&m_practicalEnabled));
  add(OoPropertyKey(kOtherValue), OoLink(&s.mUserAlpha));
  add(OoPropertyKey(kOtherValue, "enab"), OoLink(&m_otherChosen));
  // The seven kind buttons share one field, and the value stored in it is the control id of the
  // chosen button. Changing one of these ids therefore also changes what mAlphaType means to the
  // code that reads it.
  for (int id : {kFaceCentred, kRotatable, kSpherical, kOrthogonalBlocks, kOrthogonalQuadratic, kPractical, kOther})
    add(OoPropertyKey(id), OoLink(&s.mAlphaType));
  add(OoPropertyKey(kRotatable, "enab"), OoLink(&m_rotatableEnabled));
  add(OoPropertyKey(kSpherical, "enab"), OoLink(&m_sphericalEnabled));
  add(OoPropertyKey(kOrthogonalBlocks, "enab"), OoLink(&m_blocksEnabled));
  add(OoPropertyKey(kOrthogonalQuadratic, "enab"), OoLink(&m_quadraticEnabled));
  add(OoPropertyKey(kPractical, "enab"), OoLink(&m_practicalEnabled));
  add(OoPropertyKey(kRunCount), OoLink(&s.mRunCount));
}

void OoCCDOptionsDialog::ShowAlphas() {
  m_rotatableText = AlphaText(m_settings.mRotatableAlpha);
  m_sphericalText = AlphaText(m_settings.mSphericalAlpha);
  m_blocksText = AlphaText(m_settings.mOrthogonalBlocksAlpha);
  m_quadraticText = AlphaText(m_settings.mOrthogonalQuadraticAlpha);
  m_practicalText = AlphaText(m_settings.mPracticalAlpha);
}

// The texts come last because they are made from the alphas that the two calls before them leave
// in the settings.
void OoCCDOptionsDialog::Recount() {
  m_settings.CountRuns(m_hard, m_easy);
  m_settings.ApplyAlphaType();
  ShowAlphas();
}

// Returns false so that a failed check can queue its message and leave Validate in one statement,
// without a recount.
bool OoCCDOptionsDialog::Refuse(int message, const char* range) {
  QueueMessage(message, range);
  return false;
}

// The argument is 0 for the pass that prepares the dialog and otherwise the id of the control that
// changed.
bool OoCCDOptionsDialog::Validate(OoControlLinks& /*links*/, int what) {
  OoCCDSettings& s = m_settings;
  switch (what) {
    case 0: {
      // A kind is enabled only if its alpha has a value; the flag serves both the button and its
      // value field.
      const auto enabled = [](double value) { return IsMissing(value) ? 0 : 1; };
      m_rotatableEnabled = enabled(s.mRotatableAlpha);
      m_sphericalEnabled = enabled(s.mSphericalAlpha);
      m_blocksEnabled = enabled(s.mOrthogonalBlocksAlpha);
      m_quadraticEnabled = enabled(s.mOrthogonalQuadraticAlpha);
      m_practicalEnabled = enabled(s.mPracticalAlpha);
      m_otherChosen = s.mAlphaType == kOther ? 1 : 0;
      // Values out of range on entry are replaced without a message: 150 replicates become 1, and
      // 1001 centre points become 3.
      if (Outside(s.mFactorialReps, 0, kMostReplicates)) s.mFactorialReps = kResetReplicates;
      if (Outside(s.mAxialReps, 0, kMostReplicates)) s.mAxialReps = kResetReplicates;
      if (Outside(s.mCenterPerFactorialBlock, 0, kMostCenters)) s.mCenterPerFactorialBlock = kResetCenters;
      if (Outside(s.mCenterPerAxialBlock, 0, kMostCenters)) s.mCenterPerAxialBlock = kResetCenters;
      // Written as a negated range test so that a value that compares false with everything, such
      // as NaN, is reset to 1.0 as well.
      if (IsMissing(s.mUserAlpha) || !(s.mUserAlpha >= kSmallestAlpha && s.mUserAlpha <= kLargestAlpha))
        s.mUserAlpha = kResetAlpha;
      break;
    }
    case kFactorialReps:
      if (Outside(s.mFactorialReps, 1, kMostReplicates)) return Refuse(kMsgReplicatesOutOfRange, " [1-100]");
      break;
    case kFactorialBlockCenters:
      if (Outside(s.mCenterPerFactorialBlock, 0, kMostCenters)) return Refuse(kMsgCenterPointsOutOfRange, " [0-1000]");
      break;
    case kAxialReps:
      if (Outside(s.mAxialReps, 1, kMostReplicates)) return Refuse(kMsgReplicatesOutOfRange, " [1-100]");
      break;
    case kCenters:
      if (Outside(s.mCenterPerAxialBlock, 0, kMostCenters)) return Refuse(kMsgCenterPointsOutOfRange, " [0-1000]");
      break;
    case kFaceCentred:
    case kRotatable:
    case kOrthogonalBlocks:
    case kOrthogonalQuadratic:
    case kSpherical:
    case kPractical:
      s.mAlphaType = what;
      // Choosing one of the listed kinds disables the field for the user's own alpha.
      m_otherChosen = 0;
      break;
    case kOther:
    case kOtherValue:
      // Only the button switches the kind; an edit of the value leaves it alone. The range check
      // follows for both, so after a refusal the kind can already be kOther while mAlpha keeps its
      // earlier value. An entry of 1.5 is copied to mAlpha, and 6.5 is refused.
      if (what == kOther) {
        m_otherChosen = 1;
        s.mAlphaType = kOther;
      }
      if (IsMissing(s.mUserAlpha) || !(s.mUserAlpha >= kSmallestAlpha && s.mUserAlpha <= kLargestAlpha)) {
        QueueMessage(kMsgCCDAlphaOutOfRange, kSmallestAlpha, kLargestAlpha);
        return false;
      }
      s.mAlpha = s.mUserAlpha;
      break;
    case kHTCAxialRuns:
      if (Outside(s.mRunsPerHTCAxialGroup, 0, kMostGroupRuns)) return Refuse(kMsgReplicatesOutOfRange, " [0-100]");
      break;
    case kCenterGroups:
      if (Outside(s.mCenterGroups, 0, kMostGroupRuns)) return Refuse(kMsgCenterPointsOutOfRange, " [0-100]");
      break;
    case kCentersPerGroup:
      if (Outside(s.mRunsPerCenterGroup, 0, kMostGroupRuns)) return Refuse(kMsgCenterPointsOutOfRange, " [0-100]");
      break;
    case kDefaults:
      // Gives 2 runs per axial group and 3 centre groups of 3 runs. Without hard-to-change factors
      // these fields have no controls, so they are left alone.
      if (m_hard > 0) {
        s.mRunsPerHTCAxialGroup = kDefaultHTCAxialRuns;
        s.mCenterGroups = kDefaultCenterGroups;
        s.mRunsPerCenterGroup = kDefaultCentersPerGroup;
      }
      break;
    default:
      break;
  }
  // Every path that was not refused comes through here, including the opening pass, so the run
  // count and texts are current from the start.
  Recount();
  return true;
}

bool RunCCDOptionsDialogWindow(OoCCDSettings& settings, int hardCount, int easyCount) {
  OoCCDOptionsDialog dialog(settings, hardCount, easyCount);
  return dialog.DoModal(kButtonSet) == 1;
}
