#pragma once

namespace engine {

class SceneObject;

// Engine side: a deep copy of an object tree that belongs to no scene yet, so nothing in it has
// come alive. References inside the copy that pointed into the original now point into the copy.
// The copy keeps the original's name. Throws (leaving nothing behind) when a component cannot be copied.
SceneObject& copyObjectTree(const SceneObject& original);

// Frees a tree that never entered a scene.
void discardDetached(SceneObject& root);

}  // namespace engine
