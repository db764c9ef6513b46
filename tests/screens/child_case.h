// Runs a case in a fresh copy of the test program. Terminating the application is for good
// (every later loop returns at once), so a case that terminates runs the current test row in
// its own process and hands back what it saw as text, which the parent then compares.
// (A fork would not do: Qt's painting threads do not survive it.)
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryFile>
#include <QTest>
#include <cstdlib>
#include <functional>

inline QString run_in_child(const std::function<QString()>& body)
{
    static const char report_variable[] = "BRUSVEL_CHILD_REPORT";
    if (const QString report_path = qEnvironmentVariable(report_variable); !report_path.isEmpty()) {
        QFile report(report_path);
        if (report.open(QIODevice::WriteOnly))
            report.write(body().toUtf8());
        report.close();
        std::_Exit(0);
    }

    QTemporaryFile report;
    if (!report.open())
        return QStringLiteral("no report file");
    QString row = QString::fromLatin1(QTest::currentTestFunction());
    if (QTest::currentDataTag())
        row += QLatin1Char(':') + QString::fromUtf8(QTest::currentDataTag());
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(report_variable), report.fileName());
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {row});
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        return QStringLiteral("the child did not finish: ") + QString::fromLocal8Bit(child.readAll());
    }
    const QByteArray seen = report.readAll();
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || seen.isEmpty())
        return QStringLiteral("the child failed: ") + QString::fromLocal8Bit(child.readAll());
    return QString::fromUtf8(seen);
}
