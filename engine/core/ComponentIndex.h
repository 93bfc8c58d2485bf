#pragma once

#include <memory>
#include <unordered_map>

#include "engine/core/ComponentList.h"

namespace engine {

// The world's lists of components by kind, each made on first use and kept up as components are
// attached (and, as they are freed, dropped from it).
class ComponentIndex {
public:
    // The list of the kind the test picks, filled from every component there is when first asked.
    ComponentList& list(ComponentList::Test test);
    void attached(Component& component);
    void clear() { lists_.clear(); }

private:
    std::unordered_map<ComponentList::Test, std::unique_ptr<ComponentList>> lists_;
};

}  // namespace engine
