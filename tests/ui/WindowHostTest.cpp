// The window as the worker's host: calls from the worker's thread reach the window's thread in
// the order made and never wait for it; the progress bar's steps are coalesced into one update
// with the latest position; calls on the window's own thread run at once.

#include "ui/WindowHost.h"

#include <QTest>
#include <thread>

class TWindowHostTest : public QObject {
    Q_OBJECT

    QStringList calls;

    TWindowHost::THandlers Recording() {
        return {
            .EnterRunningState = [this] { calls.append(QStringLiteral("enter")); },
            .ShowProgress =
                [this](int position, int maximum) {
                    calls.append(QStringLiteral("progress %1/%2").arg(position).arg(maximum));
                },
            .LeaveRunningState = [this] { calls.append(QStringLiteral("leave")); },
            .RefreshSelection = [this] { calls.append(QStringLiteral("refresh")); },
            .UpdateFileCount = [this] { calls.append(QStringLiteral("count")); },
        };
    }

private slots:
    void init() { calls.clear(); }

    void ownThreadCallsRunAtOnce() {
        TWindowHost host(Recording());
        host.ShowProgress(0, 100);
        host.EnterRunningState();
        QCOMPARE(calls, QStringList({"progress 0/100", "enter"}));
    }

    void workerCallsArriveInOrderAndProgressIsCoalesced() {
        TWindowHost host(Recording());
        // The window's thread is busy joining the worker meanwhile: nothing may wait for it.
        std::thread worker([&] {
            for (int position = 1; position <= 100000; ++position) {
                host.ShowProgress(position, 100000);
            }
            host.LeaveRunningState();
            host.RefreshSelection();
            host.UpdateFileCount();
        });
        worker.join();
        QVERIFY(calls.isEmpty());
        QTRY_COMPARE(calls.size(), 4);
        QCOMPARE(calls, QStringList({"progress 100000/100000", "leave", "refresh", "count"}));
    }

    void progressAfterADeliveredUpdateIsSentAgain() {
        TWindowHost host(Recording());
        std::thread first([&] { host.ShowProgress(5, 10); });
        first.join();
        QTRY_COMPARE(calls, QStringList({"progress 5/10"}));
        std::thread second([&] { host.ShowProgress(6, 10); });
        second.join();
        QTRY_COMPARE(calls, QStringList({"progress 5/10", "progress 6/10"}));
    }
};

QTEST_MAIN(TWindowHostTest)
#include "WindowHostTest.moc"
