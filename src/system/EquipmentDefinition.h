#pragma once
// The built-in definition of the equipment: which system types, card types,
// plug-in types and port types exist and how they combine. It is read by
// ParseSystemTypeText (EquipmentModel.h) into the equipment model.
//
// One short line each; an empty line ends the list. "#" starts a comment.
// Every other line is a letter, an index and comma-separated decimal values:
//   S<system type>,<cards per unit>,<name string id>
//   C<card type>,<name string id>     A<plug-in type>,<name string id>
//   P<port type>,<name string id>
//   E<system type>,<card type>...     card types offered for a system type
//   R<system type>,<position>,<card type>...   (written, not applied)
//   L<card type>,<port type>...       the card's own ports
//   O<card type>,<entry>...           physical order: port numbers, and -1..-4
//                                     opening and closing module 1..4
//   K<group>,<plug-in type>...        plug-in types allowed together
//   I<card type>,<group of module 1>,...,<group of module 4>
//   G<plug-in type>,<port type>...    the plug-in's ports, 0 for no port
//   V,<seconds>                       total voice-mail time

extern const char* const EquipmentDefinitionText[];
