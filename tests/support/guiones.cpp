#include "support/guiones.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pluva::prueba {

DialogosGuion::~DialogosGuion() {
    FijarDialogos(nullptr);
    EXPECT_TRUE(respuestas.empty()) << "Respuestas sin usar: " << respuestas.size()
                                    << (respuestas.empty() ? "" : (" primera: " + respuestas.front().toStdString()));
}

void DialogosGuion::Mensaje(TipoMensaje tipo, const QString& texto) { registro.push_back({tipo, texto, false}); }

QString DialogosGuion::Siguiente(const QString& que) {
    if (respuestas.empty()) {
        ADD_FAILURE() << "Pregunta inesperada: " << que.toStdString();
        return QStringLiteral("No");
    }
    QString r = respuestas.front();
    respuestas.pop_front();
    return r;
}

bool DialogosGuion::Pregunta(TipoMensaje icono, const QString& texto) {
    registro.push_back({icono, texto, true});
    return Siguiente(texto) == QLatin1String("Yes");
}

bool DialogosGuion::PreguntaNo(TipoMensaje icono, const QString& texto) {
    registro.push_back({icono, texto, true, true});
    return Siguiente(texto) == QLatin1String("Yes");
}

QString DialogosGuion::AbrirArchivo(const QString& titulo, const QString&, const QString&) {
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
