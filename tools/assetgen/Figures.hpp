#pragma once
#include <filesystem>

// The people and the dead as low-poly figures: a skeleton with the bones the game looks up (an enemy's
// head, a character's right hand and the weapon's dummy) and those of the arms and legs, and a
// vertex-coloured mesh on the bones for the torso, the head and each arm and leg (an enemy's legs go
// with its torso, so that a crowd of them costs fewer draws). Writes, into the generated assets:
//   meshes/<Kind>_<Part>.json              the parts of each enemy kind and each character;
//   templates/<Kind>_Figure.json           the skeleton named "Bip01", its bones showing the parts, in
//                                          the kind's material (and <Kind>_Elite_Figure in the elite's);
//   templates/<Kind>_DeadBody.json         the body that falls apart, the same parts as loose pieces;
//   templates/<Kind>_DeadHead.json         the head that flies off;
//   templates/Avatar_<Name>_Figure.json    each character's skeleton with its limbs; its torso
//                                          ("Avatar_Suit") and headwear ("Avatar_Cap") stay on the
//                                          character's template, as the game switches their looks.
// The bone positions are those the game was tuned with; the looks are one per kind.
bool WriteFigures(const std::filesystem::path& out);
