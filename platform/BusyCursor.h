// The wait cursor over every window of the program, for work a person waits for.
#pragma once

namespace platform {

// Shows the wait cursor while it lives. A message shown to the person should come after it has
// gone, so that the box is not shown under a cursor that says the program is busy.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace platform
