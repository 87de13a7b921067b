#pragma once
// The one way the tree's leaves and the table list follow what is stored:
// every item stored or forgotten (announced by the PBX, written by a page or
// dialog, erased) notes the kind of table whose records it changed; once the
// program is idle (no reply awaited, no modal window or command running) the
// leaves of those kinds are rebuilt in place, keeping the selection, and the
// list shown is filled again with its headings (the per-mode views head
// their columns with the working modes), keeping its selection and scroll
// position. A whole rebuild of the tree (a read, a file, a command's own)
// covers what was noted before it.

// Installs the listener on the store; the program does it once at start-up.
void InstallViewsFollowStore();
// Forgets what was noted: the whole tree is being rebuilt.
void ForgetNotedViewChanges();
// Test seam: whether a refresh waits to run.
bool ViewRefreshPending();
