#pragma once
// The configuration image's lifecycle as the commands run it: the image's own
// operations (image/ConfigImage.h) together with the view state of every
// table module of the tree (reached through kit/ModuleHost.h, which the
// program's tree is from start-up to exit).

// Frees the records of every table and the modules' view state; the data
// memory stays.
void DestroyConfiguration();
// The image of a new configuration; false when a step failed.
[[nodiscard]] bool ResetConfiguration();
// Empties the tables of a partial file kind: 2 the public directory (its
// records and its module's view state), 3 the least-cost routing tables
// (they come with their tables; until then they hold no records).
void ClearConfigurationPart(int kind);
