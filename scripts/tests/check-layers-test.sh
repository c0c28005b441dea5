#!/usr/bin/env bash
# scripts/check-layers run over small trees of its own: what passes, what fails
# and what the failure names.
set -euo pipefail
script=$(cd "$(dirname "$0")/.." && pwd)/check-layers
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

fresh_tree() {
  rm -rf "$tmp/tree"
  mkdir -p "$tmp/tree/scripts" "$tmp/tree/foundation/tests" "$tmp/tree/design/object" "$tmp/tree/model"
  cp "$script" "$tmp/tree/scripts/check-layers"
  printf '#pragma once\n' > "$tmp/tree/foundation/Low.h"
  printf '#pragma once\n' > "$tmp/tree/design/object/OoDesign.h"
  printf '#include "foundation/Low.h"\n#include "design/object/OoDesign.h"\n' > "$tmp/tree/design/object/OoDesign.cpp"
  printf '#include "foundation/Low.h"\n\n#include <vector>\n' > "$tmp/tree/model/Model.cpp"
}

# expect <exit code> <text the output must hold, or ""> <what the case shows>
expect() {
  local code=0 output
  output=$("$tmp/tree/scripts/check-layers" 2>&1) || code=$?
  if [[ $code -ne $1 ]]; then
    echo "FAIL: $3: exit $code, expected $1"; echo "$output"; failures=$((failures + 1))
  elif [[ -n $2 && $output != *"$2"* ]]; then
    echo "FAIL: $3: output lacks '$2'"; echo "$output"; failures=$((failures + 1))
  fi
}

fresh_tree
expect 0 "check-layers: ok" "includes of the own and lower folders pass"

fresh_tree
printf '// a\n#include "design/object/OoDesign.h"\n' > "$tmp/tree/foundation/Low.cpp"
expect 1 'foundation/Low.cpp:2: upward include of "design/object/OoDesign.h"' "an upward include fails with file and line"
expect 1 "hint:" "the failure carries a hint"

fresh_tree
printf '  #  include <design/object/OoDesign.h>\n' > "$tmp/tree/model/Up.h"
expect 1 "model/Up.h:1:" "indented and angle-bracket includes are read too"

fresh_tree
printf '#include "design/object/OoDesign.h"\n' > "$tmp/tree/foundation/Low.cpp"
printf 'foundation/Low.cpp -> design/object/OoDesign.h  # the reason\n' > "$tmp/tree/scripts/layers-allow.txt"
expect 0 "" "a listed include passes"

printf 'foundation/*.cpp -> design/*  # the reason\n' > "$tmp/tree/scripts/layers-allow.txt"
expect 0 "" "globs match on both sides"

printf 'foundation/Low.cpp -> design/object/OoDesign.h\n' > "$tmp/tree/scripts/layers-allow.txt"
expect 1 "without a reason" "an entry needs a reason"

printf 'foundation/Low.cpp -> design/object/OoDesign.h  # the reason\nmodel/Model.cpp -> design/object/OoDesign.h  # old\n' \
  > "$tmp/tree/scripts/layers-allow.txt"
expect 1 "layers-allow.txt:2:" "an entry that matches nothing fails"

fresh_tree
printf '#include "design/object/OoDesign.h"\n' > "$tmp/tree/foundation/tests/LowTest.cpp"
expect 0 "" "tests may include anything"

fresh_tree
mkdir -p "$tmp/tree/newfolder"
printf '#include "foundation/Low.h"\n' > "$tmp/tree/newfolder/New.cpp"
expect 1 "newfolder/: source folder without a level" "a source folder outside the order fails"

fresh_tree
printf '#pragma once\nclass OoSpace {\n public:\n  void Fill();\n};\n' > "$tmp/tree/model/OoSpace.h"
printf '#include "model/OoSpace.h"\n\nvoid OoSpace::Fill() {}\n' > "$tmp/tree/design/object/DesignSpace.cpp"
expect 1 "design/object/DesignSpace.cpp:3: OoSpace::Fill is defined in design/" "a member defined above its class's folder fails"
mv "$tmp/tree/design/object/DesignSpace.cpp" "$tmp/tree/design/object/DesignAdapters.cpp"
expect 0 "" "an adapter file may define the overloads of lower classes"
mv "$tmp/tree/design/object/DesignAdapters.cpp" "$tmp/tree/model/OoSpace.cpp"
expect 0 "" "a member defined in its class's folder passes"

fresh_tree
mkdir -p "$tmp/tree/analysis/regression" "$tmp/tree/reports/streams"
printf '#pragma once\n' > "$tmp/tree/reports/streams/Stream.h"
printf '#include "model/Model.h"\n' > "$tmp/tree/analysis/regression/Fit.cpp"
expect 0 "check-layers: ok" "a topic subfolder shares its top folder's level"
printf '#include "reports/streams/Stream.h"\n' > "$tmp/tree/analysis/regression/Fit.cpp"
expect 1 'analysis/regression/Fit.cpp:1: upward include of "reports/streams/Stream.h"' \
  "an upward include from a topic subfolder fails"
printf '#include "analysis/regression/Fit.h"\n' > "$tmp/tree/reports/streams/Stream.cpp"
printf '#include "model/Model.h"\n' > "$tmp/tree/analysis/regression/Fit.cpp"
expect 0 "" "a higher folder's subfolder includes a lower one's"

fresh_tree
mkdir -p "$tmp/tree/analysis/misc"
printf '#include "foundation/Low.h"\n' > "$tmp/tree/analysis/misc/Misc.cpp"
expect 1 "analysis/misc/: subfolder without a place" "a subfolder of a split folder must be listed"

fresh_tree
mkdir -p "$tmp/tree/graphs" "$tmp/tree/ui/toolkit/wx" "$tmp/tree/ui/toolkit/tests" "$tmp/tree/ui/views" "$tmp/tree/ui/shell"
printf '#include <wx/window.h>\n' > "$tmp/tree/ui/toolkit/OoWindow.cpp"
printf '#pragma once\n#include <wx/window.h>\n#include <gtk/gtk.h>\n' > "$tmp/tree/ui/toolkit/wx/WxPeers.h"
printf '#include <gdk/gdk.h>\n' > "$tmp/tree/ui/toolkit/tests/PeerTest.cpp"
printf '#pragma once\n' > "$tmp/tree/ui/views/OoView.h"
printf '#include "ui/toolkit/OoWindow.h"\n' > "$tmp/tree/ui/views/OoView.cpp"
printf '#include "ui/views/OoView.h"\n#include "ui/toolkit/OoWindow.h"\n' > "$tmp/tree/ui/shell/Main.cpp"
expect 0 "check-layers: ok" "toolkit sources, internal headers and tests name wx; views and shell include the toolkit"

printf '#include <wx/window.h>\n' > "$tmp/tree/graphs/Graph.cpp"
expect 1 'graphs/Graph.cpp:1: window toolkit header "wx/window.h"' "wx in a computation folder fails"
rm "$tmp/tree/graphs/Graph.cpp"

printf '#pragma once\nclass wxWindow;\n#include <wx/window.h>\n' > "$tmp/tree/ui/toolkit/OoWindow.h"
expect 1 'ui/toolkit/OoWindow.h:3: window toolkit header "wx/window.h"' "wx in a public toolkit header fails"
rm "$tmp/tree/ui/toolkit/OoWindow.h"

printf '#include <gtk/gtk.h>\n' > "$tmp/tree/ui/views/Peer.cpp"
expect 1 'ui/views/Peer.cpp:1: window toolkit header "gtk/gtk.h"' "GTK outside the toolkit fails"
rm "$tmp/tree/ui/views/Peer.cpp"

mkdir -p "$tmp/tree/ui/views/design/tests"
printf '#include <wx/dialog.h>\n' > "$tmp/tree/ui/views/design/tests/DialogTest.cpp"
expect 0 "check-layers: ok" "the views' tests drive real windows and may name wx"
printf '#include <wx/dialog.h>\n' > "$tmp/tree/ui/views/design/Dialog.cpp"
expect 1 'ui/views/design/Dialog.cpp:1: window toolkit header "wx/dialog.h"' "a view's own source may not name wx"
rm -r "$tmp/tree/ui/views/design"

printf '#include "ui/views/OoView.h"\n' > "$tmp/tree/ui/toolkit/Up.cpp"
expect 1 'ui/toolkit/Up.cpp:1: upward include of "ui/views/OoView.h"' "the toolkit sits below the views"

# many <folder> <count>: count empty sources directly in the folder.
many() {
  mkdir -p "$tmp/tree/$1"
  for ((i = 0; i < $2; ++i)); do printf '#pragma once\n' > "$tmp/tree/$1/File$i.h"; done
}

fresh_tree
many model 39
expect 0 "check-layers: ok" "a folder of 40 sources passes"
many model 40
expect 1 "model/: 41 sources directly in the folder (at most 40)" "a folder of 41 sources fails"

fresh_tree
many design/object 39
expect 1 "design/object/: 41 sources" "a room is counted as a folder"

fresh_tree
many testsupport 41
expect 1 "testsupport/: 41 sources" "the test support is counted too"
rm -r "$tmp/tree/testsupport"
many testsupport/readers 41
expect 1 "testsupport/readers/: 41 sources" "and its rooms"

fresh_tree
many foundation/tests 45
many bench 45
expect 0 "check-layers: ok" "tests and benchmarks are not counted"

if [[ $failures -ne 0 ]]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "check-layers-test: all cases passed"
