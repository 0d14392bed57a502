#pragma once

#include <string>

namespace OrvanePackages::Tech {

class Toast;

// Shows short messages over everything, in the canvas "ToastCanvas" (made on first use, drawn
// at the ToastData's order).
class ToastManager {
public:
    static constexpr const char* c_CanvasName = "ToastCanvas";

    // The toast "Toast | " + message with its label "Message"; null (and an error) when the
    // asset ToastData is missing.
    static Toast* NewToast(const std::string& _Message);
};

} // namespace OrvanePackages::Tech
