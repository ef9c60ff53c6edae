// The exit question's text (control/exit_question.h).
#include "control/exit_question.h"

#include <cstdio>

#include "comms/czttcomm.h"
#include "control/czttctl.h"

void ExitQuestion(CZtTCtl& controller, char* out, int size) {
    if (!out || size <= 0) return;
    constexpr const char* Question = "Are You Sure You Want To Exit?";
    if (!controller.IsConnected()) {
        std::snprintf(out, static_cast<unsigned>(size), "%s", Question);
        return;
    }
    const CZtTComm* channel = controller.GetChannel();
    const char* host = channel ? channel->GetHostName() : "";
    if (host && host[0])
        std::snprintf(out, static_cast<unsigned>(size), "%s\n\nThis disconnects from %.99s.", Question, host);
    else
        std::snprintf(out, static_cast<unsigned>(size), "%s\n\nThis disconnects from the host.", Question);
}
