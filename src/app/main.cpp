// The game program "Quarn vantor".

#include "app/backtrace.hpp"
#include "app/heap.hpp"
#include "app/init.hpp"

int main(int argc, char** argv)
{
    // First of all, so that a crash anywhere after this leaves a report.
    lib::setup_backtrace();
    // About what the heap holds at the end of start-up.
    quarn::heap::prepare_for_pictures(60u * 1024 * 1024);
    quarn::end_program(quarn::start_program(argc, argv));
}
