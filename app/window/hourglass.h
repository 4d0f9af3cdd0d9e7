#pragma once

// The hourglass cursor of the window.
namespace hourglass {

// Shows the hourglass for the life of the object, whatever happens.
class Cursor
{
public:
    Cursor();
    ~Cursor();
    Cursor(const Cursor &) = delete;
    Cursor &operator=(const Cursor &) = delete;
};

// Makes the dictionary connections show the hourglass while a statement
// runs.
void showDuringStatements();

} // namespace hourglass
