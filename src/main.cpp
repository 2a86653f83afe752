#include "engine/host/host.h"

int main(int argc, char** argv) {
    return tsr::Host::Run(argc, argv, {});
}
