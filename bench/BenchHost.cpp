#include "BenchHost.h"

#include <chrono>

TBenchSession::TBenchSession() {
    Engine.SetParameterKeys(StandardParameterKeys());
    Engine.Params().SyncKeys(Engine.ParameterKeys());
}

double TBenchSession::Run(std::unique_ptr<TZbThread> worker) {
    const double ms = RunKeepingHistory(std::move(worker));
    Undo.Clear();
    return ms;
}

double TBenchSession::RunKeepingHistory(std::unique_ptr<TZbThread> worker) {
    const auto start = std::chrono::steady_clock::now();
    running_.Start(std::move(worker));
    running_.Wait();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}
