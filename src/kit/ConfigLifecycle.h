#pragma once
// The configuration image's lifecycle as the commands run it: the image's own
// operations (image/ConfigImage.h) together with the view state of every
// table module of the tree (reached through kit/ModuleHost.h, which the
// program's tree is from start-up to exit).

// The one way the whole configuration goes: the data memory and the records
// of every table together (CConfigImage::Destroy), and the modules' view
// state. A read or a load follows, or ResetConfiguration.
void DestroyConfiguration();
// Destroys the configuration and builds a new one; false when a step failed.
[[nodiscard]] bool ResetConfiguration();
// One part goes the same way: 2 the public directory, 3 least-cost routing
// (a kind of ClearDataMem): its items, the records they fed and its
// module's view state.
void ClearConfigurationPart(int kind);
