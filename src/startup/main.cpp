// The game program "Quarn vantor".

#include "app/backtrace.hpp"
#include "app/heap.hpp"
#include "startup/init.hpp"

int main(int argc, char** argv)
{
    // First of all, so that a crash anywhere after this leaves a report.
    lib::setup_backtrace();
    quarn::heap::prepare_for_pictures();
    quarn::end_program(quarn::start_program(argc, argv));
}
