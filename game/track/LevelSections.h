#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

class PathElementScript;

// The catalogue of track-element templates of a set of levels. Authored as a data asset: the
// root of a file under assets/LevelSections/ carries this component and nothing runs on it. The
// order matters: the first element with UseAtFirst that fits a level opens it, and element 0 is
// the plain element the fever inserts.
class LevelSections : public engine::Component {
public:
    std::vector<engine::Ref<PathElementScript>> PathElements;

protected:
    bool ReceivesUpdates() const override { return false; }
};
