#include "BenchHost.h"

#include <chrono>

using namespace morwick;
using namespace morwick::engine;
using namespace morwick::operations;

BenchSession::BenchSession() {
    engine.setParameterKeys(standardParameterKeys());
    engine.params().syncKeys(engine.parameterKeys());
}

double BenchSession::run(std::unique_ptr<Worker> worker) {
    const double ms = runKeepingHistory(std::move(worker));
    undo.clear();
    return ms;
}

double BenchSession::runKeepingHistory(std::unique_ptr<Worker> worker) {
    const auto start = std::chrono::steady_clock::now();
    m_running.start(std::move(worker));
    m_running.wait();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}
