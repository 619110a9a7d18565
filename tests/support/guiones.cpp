/*
 * Implements the scripted dialogs, the write-lock probe and the scripted preview. DialogosGuion
 * passes every message or question through Registrar, which calls alMostrar before recording it.
 * Questions and file choosers take the front of the answer queue in Siguiente. On destruction it
 * unregisters and checks that the queue was used up.
 */
#include "support/guiones.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace pluva::prueba {

DialogosGuion::~DialogosGuion() {
    FijarDialogos(nullptr);
    // Leftover answers fail the test and name the first one still queued.
    EXPECT_TRUE(respuestas.empty()) << "Respuestas sin usar: " << respuestas.size()
                                    << (respuestas.empty() ? "" : (" primera: " + respuestas.front().toStdString()));
}

void DialogosGuion::Registrar(const MensajeRegistrado& m) {
    if (alMostrar) alMostrar(m);
    registro.push_back(m);
}

void DialogosGuion::Mensaje(TipoMensaje tipo, const QString& texto) { Registrar({tipo, texto, false}); }

QString DialogosGuion::Siguiente(const QString& que) {
    if (respuestas.empty()) {
        ADD_FAILURE() << "Pregunta inesperada: " << que.toStdString();
        // An unexpected question fails the test and gets "No", which Pregunta and PreguntaNo read
        // as false.
        return QStringLiteral("No");
    }
    QString r = respuestas.front();
    respuestas.pop_front();
    return r;
}

bool DialogosGuion::Pregunta(TipoMensaje icono, const QString& texto) {
    Registrar({icono, texto, true});
    // Only an exact "Yes" is true; any other queued text, paths included, is false.
    return Siguiente(texto) == QLatin1String("Yes");
}

bool DialogosGuion::PreguntaNo(TipoMensaje icono, const QString& texto) {
    Registrar({icono, texto, true, true});
    return Siguiente(texto) == QLatin1String("Yes");
}

QString DialogosGuion::AbrirArchivo(const QString& titulo, const QString&, const QString& carpeta) {
    // Recorded before the queue is read, so it is kept even when the question was unexpected.
    carpetaAbrir = carpeta;
    return Siguiente(QStringLiteral("abrir archivo: ") + titulo);
}

QString DialogosGuion::GuardarArchivo(const QString& titulo, const QString&, const QString&) {
    return Siguiente(QStringLiteral("guardar archivo: ") + titulo);
}

QString DialogosGuion::ElegirCarpeta(const QString& titulo, const QString&) {
    return Siguiente(QStringLiteral("elegir carpeta: ") + titulo);
}

QStringList DialogosGuion::Textos() const {
    QStringList r;
    for (const auto& m : registro) r << m.texto;
    return r;
}

bool EscrituraLibre(const QString& ruta) {
    sqlite3* db = nullptr;
    bool libre = false;
    // Without SQLITE_OPEN_CREATE, a missing file fails to open and reports false. A busy timeout
    // of 0 makes BEGIN IMMEDIATE fail at once while another connection holds the write lock.
    if (sqlite3_open_v2(ruta.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 0);
        libre = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (libre) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    // Runs after a failed open too; sqlite3_close accepts a null handle.
    sqlite3_close(db);
    return libre;
}

void EscritorioGuion::VistaPrevia(const QString& titulo, const std::function<void(QPrinter*)>& pintar,
                                  const std::function<void()>& accionGuardar) {
    vistasPrevias << titulo;
    guardar = accionGuardar;
    // Draw the pages once into a PDF, so painting code runs under test without a window.
    QTemporaryDir dir;
    QPrinter impresora(QPrinter::ScreenResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(dir.filePath(QStringLiteral("vista.pdf")));
    pintar(&impresora);
}

} // namespace pluva::prueba
