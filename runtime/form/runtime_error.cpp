// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime_error.h"

#include "application.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <new>
#include <stdexcept>

namespace runtime {

QString describeRuntimeError(std::exception_ptr error)
{
    QString what;
    QString detail;
    try {
        // Rethrowing lets the handlers below sort the error by type. They run most specific first:
        // out_of_range before logic_error, and overflow_error and range_error before exception.
        std::rethrow_exception(error);
    } catch (const std::out_of_range& e) {
        what = QStringLiteral("indice fuori intervallo");
        detail = QString::fromUtf8(e.what());
    } catch (const std::bad_alloc&) {
        // No details section is added for this case.
        what = QStringLiteral("memoria esaurita");
    } catch (const std::overflow_error& e) {
        what = QStringLiteral("overflow");
        detail = QString::fromUtf8(e.what());
    } catch (const std::range_error& e) {
        what = QStringLiteral("valore fuori intervallo");
        detail = QString::fromUtf8(e.what());
    } catch (const std::logic_error& e) {
        what = QStringLiteral("errore interno del programma");
        detail = QString::fromUtf8(e.what());
    } catch (const std::exception& e) {
        what = QStringLiteral("errore imprevisto");
        detail = QString::fromUtf8(e.what());
    } catch (...) {
        what = QStringLiteral("errore sconosciuto");
    }
    // For example, std::out_of_range("x") gives "Errore di run-time: indice fuori intervallo."
    // followed by a blank line and "Dettagli: x".
    QString text = QStringLiteral("Errore di run-time: %1.").arg(what);
    // An exception with an empty what() adds no details section.
    if (!detail.isEmpty())
        text += QStringLiteral("\n\nDettagli: %1").arg(detail);
    return text;
}

void reportRuntimeErrorAndEnd(std::exception_ptr error)
{
    const QString text = describeRuntimeError(error) + QStringLiteral("\n\nIl programma verrà chiuso.");
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text, QMessageBox::Ok);
    // The object name lets tests find the box.
    box.setObjectName(QStringLiteral("runtimeError"));
    // exec() blocks in a nested event loop until OK is pressed; only after that does the program
    // end.
    box.exec();
    endProgram(kRuntimeErrorStatus);
}

} // namespace runtime
