// The window as the worker's host: calls from the worker's thread reach the window's thread in
// the order made and never wait for it (an undo's count of files renamed back among them); the
// progress bar's steps are coalesced into one update with the latest position; calls on the
// window's own thread run at once.

#include "ui/WindowHost.h"

#include "ui/QtText.h"

#include <QTest>
#include <thread>

using namespace morwick;
using namespace morwick::ui;

class WindowHostTest : public QObject {
    Q_OBJECT

    QStringList m_calls;

    WindowHost::Handlers recording() {
        return {
            .enterRunningState = [this] { m_calls.append(QStringLiteral("enter")); },
            .showProgress =
                [this](int position, int maximum) {
                    m_calls.append(QStringLiteral("progress %1/%2").arg(position).arg(maximum));
                },
            .leaveRunningState = [this] { m_calls.append(QStringLiteral("leave")); },
            .refreshSelection = [this] { m_calls.append(QStringLiteral("refresh")); },
            .updateFileCount = [this] { m_calls.append(QStringLiteral("count")); },
            .showUnreadFolders =
                [this](const operations::UnreadFolders& unread) {
                    m_calls.append(QStringLiteral("unread %1 %2")
                                       .arg(unread.count)
                                       .arg(toQString(unread.firstFolder)));
                },
            .runFailed =
                [this](const QString& reason) {
                    m_calls.append(QStringLiteral("failed ") + reason);
                },
            .showRenamedBack =
                [this](std::size_t renamedBack, std::size_t leftAlone) {
                    m_calls.append(QStringLiteral("back %1 %2").arg(renamedBack).arg(leftAlone));
                },
        };
    }

private slots:
    void init() { m_calls.clear(); }

    void ownThreadCallsRunAtOnce() {
        WindowHost host(recording());
        host.showProgress(0, 100);
        host.enterRunningState();
        QCOMPARE(m_calls, QStringList({"progress 0/100", "enter"}));
    }

    void workerCallsArriveInOrderAndProgressIsCoalesced() {
        WindowHost host(recording());
        // The window's thread is busy joining the worker meanwhile: nothing may wait for it.
        std::thread worker([&] {
            for (int position = 1; position <= 100000; ++position) {
                host.showProgress(position, 100000);
            }
            host.leaveRunningState();
            host.refreshSelection();
            host.updateFileCount();
        });
        worker.join();
        QVERIFY(m_calls.isEmpty());
        QTRY_COMPARE(m_calls.size(), 4);
        QCOMPARE(m_calls, QStringList({"progress 100000/100000", "leave", "refresh", "count"}));
    }

    void unreadFoldersArriveInOrderWithACopyOfTheirOwn() {
        WindowHost host(recording());
        std::thread worker([&] {
            // Gone before the window's thread gets to it.
            operations::UnreadFolders unread{2, U"/d/shut/", "Permission denied"};
            host.showUnreadFolders(unread);
            unread = {};
            host.leaveRunningState();
        });
        worker.join();
        QTRY_COMPARE(m_calls.size(), 2);
        QCOMPARE(m_calls, QStringList({"unread 2 /d/shut/", "leave"}));
    }

    void renamedBackArrivesBeforeTheEndSteps() {
        WindowHost host(recording());
        std::thread worker([&] {
            host.showRenamedBack(3, 1);
            host.leaveRunningState();
            host.updateFileCount();
        });
        worker.join();
        QTRY_COMPARE(m_calls.size(), 3);
        QCOMPARE(m_calls, QStringList({"back 3 1", "leave", "count"}));
        // On the window's own thread, at once.
        host.showRenamedBack(0, 2);
        QCOMPARE(m_calls.last(), QStringLiteral("back 0 2"));
    }

    void progressAfterADeliveredUpdateIsSentAgain() {
        WindowHost host(recording());
        std::thread first([&] { host.showProgress(5, 10); });
        first.join();
        QTRY_COMPARE(m_calls, QStringList({"progress 5/10"}));
        std::thread second([&] { host.showProgress(6, 10); });
        second.join();
        QTRY_COMPARE(m_calls, QStringList({"progress 5/10", "progress 6/10"}));
    }
};

QTEST_MAIN(WindowHostTest)
#include "WindowHostTest.moc"
