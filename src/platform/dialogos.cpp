#include "platform/dialogos.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <memory>

namespace pluva {
namespace {

QMessageBox::Icon Icono(TipoMensaje tipo) {
    switch (tipo) {
    case TipoMensaje::Informacion: return QMessageBox::Information;
    case TipoMensaje::Advertencia: return QMessageBox::Warning;
    case TipoMensaje::Critico: return QMessageBox::Critical;
    case TipoMensaje::Pregunta: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

class DialogosQt final : public Dialogos {
public:
    void Mensaje(TipoMensaje tipo, const QString& texto) override {
        std::unique_ptr<QMessageBox> caja(CrearCajaMensaje(tipo, texto, false));
        caja->exec();
    }
    bool Pregunta(TipoMensaje icono, const QString& texto) override { return Preguntar(icono, texto, QMessageBox::Yes); }
    bool PreguntaNo(TipoMensaje icono, const QString& texto) override { return Preguntar(icono, texto, QMessageBox::No); }
    QString AbrirArchivo(const QString& titulo, const QString& filtro, const QString& carpeta) override {
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), titulo, carpeta, filtro);
    }
    QString GuardarArchivo(const QString& titulo, const QString& filtro, const QString& ruta) override {
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), titulo, ruta, filtro);
    }
    QString ElegirCarpeta(const QString& titulo, const QString& carpeta) override {
        return QFileDialog::getExistingDirectory(QApplication::activeWindow(), titulo, carpeta);
    }

private:
    static bool Preguntar(TipoMensaje icono, const QString& texto, QMessageBox::StandardButton porDefecto) {
        std::unique_ptr<QMessageBox> caja(CrearCajaMensaje(icono, texto, true));
        caja->setDefaultButton(porDefecto);
        return caja->exec() == QMessageBox::Yes;
    }
};

DialogosQt produccion;
Dialogos* actual = &produccion;

} // namespace

QMessageBox* CrearCajaMensaje(TipoMensaje tipo, const QString& texto, bool pregunta) {
    auto* caja = new QMessageBox(Icono(tipo), QStringLiteral("PLUVA"), texto,
                                 pregunta ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                                 QApplication::activeWindow());
    if (pregunta) caja->setDefaultButton(QMessageBox::Yes);
    return caja;
}

Dialogos& ObtenerDialogos() { return *actual; }
void FijarDialogos(Dialogos* dialogos) { actual = dialogos ? dialogos : &produccion; }

} // namespace pluva
