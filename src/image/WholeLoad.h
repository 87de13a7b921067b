#pragma once
// Making the configuration image ready for the items of a whole
// configuration, from the PBX or from a file.

class CConfigImage;

// Where a whole configuration is loaded from.
enum class WholeLoadSource {
  Pbx,   // a whole read from the PBX
  File,  // a configuration file of the whole configuration
};

// Before the items of a whole configuration are loaded (the caller has
// emptied the tables and the data memory): every card position back to its
// default, in the model only (nothing written), and what a load does not
// rewrite reset (CConfigImage::ResetBeforeLoad). Then by source: a read from
// the PBX empties the port list, so that a card the PBX no longer holds keeps
// no port (the read brings the generation and the cards); a file sets the
// IP-phone provisioning block, the PBX generation and the code versions back
// to their defaults, which a file need not hold.
void PrepareWholeLoad(CConfigImage& image, WholeLoadSource source);
