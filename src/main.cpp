// Program entry: the client's start-up, main loop and shutdown, then the exit list.
#include "app/report/exit_list.h"
#include "app/shell/startup.h"

int main(int argc, char** argv) {
    const int code = WinMain(argc, argv);
    RunExitList();
    return code;
}
