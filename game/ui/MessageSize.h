#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

// Marks by its rectangle where the victory screen's native advertisement is drawn; it carries
// only the rectangle and deactivates itself.
class MessageSize : public engine::Component {
public:
    static inline engine::Ref<MessageSize> Instance;

    int32_t GetW() const;
    int32_t GetH() const;
    int32_t GetX() const;
    int32_t GetY() const;

protected:
    void Awake() override;
    bool ReceivesUpdates() const override { return false; }
};
