#pragma once
// The program from start to end: hands the launch to a running instance if there is one,
// otherwise becomes that instance and runs the application.

namespace pindlo {

class Launcher {
public:
    static int Run(int argc, char** argv);
};

} // namespace pindlo
