#!/usr/bin/env bash
# Homes and names of the code: moves the IP-networking files to src/ip/, gives
# every records table (CConfigTable) a ...Records class and file, and one set of
# record verbs (Records, FindByKey, Add, Remove, Label, FreeKey).
#
# Usage: bash /work/briefs/rename.sh [REPO_ROOT]   (default: the git top level of the
# current directory). Idempotent: a second run changes nothing. Safe on a tree
# where some or all of it was done already (a merge of other branches): files
# are moved only while the old path exists and the new one does not; every
# substitution's result no longer matches its own pattern.
set -euo pipefail
root=${1:-$(git rev-parse --show-toplevel)}
cd "$root"

# ---- 1. File moves (git mv keeps the history) ----
move() {
  local old=$1 new=$2
  if [[ -e $old && ! -e $new ]]; then
    mkdir -p "$(dirname "$new")"
    git mv "$old" "$new"
  elif [[ -e $old && -e $new ]]; then
    echo "rename.sh: both $old and $new exist; merge them by hand" >&2
  fi
}
for ext in h cpp; do
  move src/extensions/IpPhoneModels.$ext src/ip/IpPhoneModels.$ext
  move src/extensions/IpPhoneSettings.$ext src/ip/IpPhoneSettings.$ext
  move src/shell/PhoneReminders.$ext src/ip/PhoneReminders.$ext
  move src/shell/PhoneResets.$ext src/ip/ui/PhoneResets.$ext
  move src/ddi_lcr/DdiTables.$ext src/ddi_lcr/DdiRecords.$ext
  move src/groups/Holidays.$ext src/groups/HolidayRecords.$ext
  move src/system/NumberingPlan.$ext src/system/NumberingPlanRecords.$ext
  move src/system/SystemTimeouts.$ext src/system/SysTimeoutRecords.$ext
  move src/system/SystemRecord.$ext src/system/SystemRecords.$ext
  move src/extensions/PhoneBoxes.$ext src/extensions/PhoneBoxRecords.$ext
done
move tests/core/extensions/IpPhoneSettingsTest.cpp tests/core/ip/IpPhoneSettingsTest.cpp
move tests/extensions/IpPhoneModelsTest.cpp tests/ip/IpPhoneModelsTest.cpp
move tests/shell/PhoneRemindersTest.cpp tests/ip/PhoneRemindersTest.cpp
move tests/core/ddi_lcr/DdiTablesTest.cpp tests/core/ddi_lcr/DdiRecordsTest.cpp

# ---- 2. Include paths, class names and record verbs ----
# Every tracked C++ source and the docs.
mapfile -t files < <(git ls-files -- 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 'bench/*.h' 'bench/*.cpp' \
  'fuzz/*.h' 'fuzz/*.cpp' 'docs/*.md' 'README.md' | while read -r f; do [[ -f $f ]] && echo "$f"; done)

perl -e '
for my $f (@ARGV) {
  open(my $in, "<", $f) or die "$f: $!";
  local $/; $_ = <$in>; close $in;
  my $before = $_;
  # The records classes own files, where their own names are renamed bare
  # (declarations, unqualified calls, comments).
  my %own = (
    ext      => qr{^src/extensions/ExtensionRecords\.(h|cpp)$},
    routes   => qr{^src/trunks/RouteRecords\.(h|cpp)$},
    barring  => qr{^src/trunks/BarringRecords\.(h|cpp)$},
    numbers  => qr{^src/trunks/TrunkNumberRecords\.(h|cpp)$},
    lines    => qr{^src/trunks/TrunkLineRecords\.(h|cpp)$},
    exp      => qr{^src/system/ExpansionRecords\.(h|cpp)$},
    plan     => qr{^src/system/NumberingPlanRecords\.(h|cpp)$},
    dir      => qr{^src/system/PublicDirRecords\.(h|cpp)$},
    timeouts => qr{^src/system/SysTimeoutRecords\.(h|cpp)$},
    ddi      => qr{^src/ddi_lcr/DdiRecords\.(h|cpp)$},
    groups   => qr{^src/groups/GroupRecords\.(h|cpp)$},
    holidays => qr{^src/groups/HolidayRecords\.(h|cpp)$},
    companies=> qr{^src/groups/CompanyRecords\.(h|cpp)$},
  );
  my %in = map { $_ => ($f =~ $own{$_} ? 1 : 0) } keys %own;
  my $connection = $f =~ m{^(src|tests)/connection/|^fuzz/fuzz_conn_book\.};

  # Include paths and file names.
  s{\bextensions/IpPhoneModels\b}{ip/IpPhoneModels}g;
  s{\bextensions/IpPhoneSettings\b}{ip/IpPhoneSettings}g;
  s{\bshell/PhoneReminders\b}{ip/PhoneReminders}g;
  s{\bshell/PhoneResets\b}{ip/ui/PhoneResets}g;
  s{\bddi_lcr/DdiTables\b}{ddi_lcr/DdiRecords}g;
  s{\bgroups/Holidays\b}{groups/HolidayRecords}g;
  s{\bsystem/NumberingPlan\b(?!/)}{system/NumberingPlanRecords}g;
  s{\bsystem/SystemTimeouts\b}{system/SysTimeoutRecords}g;
  s{\bsystem/SystemRecord\b}{system/SystemRecords}g;
  s{\bextensions/PhoneBoxes\b}{extensions/PhoneBoxRecords}g;
  s{\bSystemRecord\.(h|cpp)\b}{SystemRecords.$1}g;

  # Records classes.
  s{\bCHolidayTable\b}{CHolidayRecords}g;
  s{\bCPhoneBoxTable\b}{CPhoneBoxRecords}g;
  s{\bCSystemTable\b}{CSystemRecords}g;
  s{\bCExpansionList\b}{CExpansionRecords}g;
  s{\bCEquipmentTable\b}{CEquipmentRecords}g;

  # ---- Record verbs ----
  # Names no other class has: every call form, and bare in the own files.
  my @unique = (
    [routes   => AddRoute => "Add"],     [routes   => RemoveRoute => "Remove"], [routes => FreeNumber => "FreeKey"],
    [numbers  => AddNumber => "Add"],    [numbers  => RemoveNumber => "Remove"],
    [lines    => AddLine => "Add"],      [lines    => RemoveLine => "Remove"],
    [exp      => DeleteExpansion => "Remove"],
    [plan     => EntriesToSort => "RecordsToSort"],
    [dir      => EntriesToSort => "RecordsToSort"],
    [timeouts => EntriesToSort => "RecordsToSort"],
    [ddi      => AddTable => "Add"],     [ddi      => RemoveTable => "Remove"], [ddi => TablesToSort => "RecordsToSort"],
    [groups   => FindByCode => "FindByKey"], [groups => CreateGroup => "Add"],  [groups => DeleteGroup => "Remove"],
    [holidays => AddHoliday => "Add"],   [holidays => DeleteHoliday => "Remove"],
    [companies=> FindCompany => "FindByKey"], [companies => AddCompany => "Add"], [companies => RemoveCompany => "Remove"],
  );
  for my $r (@unique) {
    my ($cls, $old, $new) = @$r;
    s{(\.|->|::)$old\(}{$1$new(}g;
    s{\b$old\b}{$new}g if $in{$cls};
  }

  s{\bDeleteGroup for each\b}{CGroupRecords::Remove for each}g;

  # Names other classes share: scoped by the form of the call.
  # Append: the connection book keeps its own.
  s{(\.|->)Append\(}{$1Add(}g unless $connection;
  for my $cls (qw(ext routes barring ddi holidays)) { s{\bAppend\(}{Add(}g if $in{$cls}; }
  # Find: the command actions keep theirs.
  s{(?<!commands_)(\.|->)Find\(}{$1FindByKey(}g unless $f =~ m{^src/shell/CommandActions\.};
  for my $cls (qw(exp plan dir timeouts ddi holidays)) { s{\bFind\(}{FindByKey(}g if $in{$cls}; }
  # Entries(): the connection book keeps its own.
  s{(\.|->)Entries\(\)}{$1Records()}g unless $connection;
  for my $cls (qw(plan dir timeouts)) { s{\bEntries\(\)}{Records()}g if $in{$cls}; }
  # The DDI tables container; the image keeps its Tables().
  s{\b(ddiTables|Tables\(\))\.Tables\(\)}{$1.Records()}g;
  s{\bTables\(\)(?= const)}{Records()}g if $in{ddi};
  # The extensions: RemoveRecord (the groups keep their private one).
  s{(\.|->)RemoveRecord\(}{$1Remove(}g;
  s{\bRemoveRecord\(}{Remove(}g if $in{ext};
  # The barring tables: Create and Delete.
  s{\b(barringTables|Tables\(\))\.Create\(}{$1.Add(}g;
  s{\b(barringTables|Tables\(\))\.Delete\(}{$1.Remove(}g;
  if ($in{barring}) { s{\bCreate\(}{Add(}g; s{\bDelete\(}{Remove(}g; }
  # The expansions: the dialog CNewExp keeps its own CreateExpansion().
  s{(\.|->)CreateExpansion\((?!\))}{$1Add(}g;
  s{\bCreateExpansion\(}{Add(}g if $in{exp};
  s{(\.|->)FirstFreeNumber\(\)}{$1FreeKey()}g;
  s{\bFirstFreeNumber\(\)}{FreeKey()}g if $in{exp};
  # The public directory: the directory dialogs keep their DeleteEntry.
  s{(\.|->)DeleteEntry\(}{$1Remove(}g;
  s{\bDeleteEntry\(}{Remove(}g if $in{dir};

  next if $_ eq $before;
  open(my $out, ">", $f) or die "$f: $!";
  print $out $_; close $out;
}
' "${files[@]}"
