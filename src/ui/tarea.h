#pragma once
// Task windows (backups, restores, imports, period opening) and the task flow they run:
//
//     choose the file → check it → confirm → run with progress → the result
//
// Each step may stop the task (the user cancelled the chooser, the file is not what it must
// be, a question was answered No); the step that stops says why. The run goes through the
// progress window of core/copia_progreso (shown once it takes more than a moment), with the
// window disabled and the wait cursor; the result is shown by Terminado (by default the
// success text, or the failure's text after MensajeFallo).
//
// A window that runs one task among other work (the year's closing backup of the monthly
// report) calls CorrerTarea with a Tarea; a task window stands on VentanaTarea and gives
// the steps as hooks. The window to copy is FrmBexImm::GuardarBackUpCierre (a Tarea) until
// the backup windows stand on VentanaTarea:
//
//     class FrmOtrBak : public VentanaTarea {
//     public:
//         FrmOtrBak(const QString& clave, QWidget* padre) : VentanaTarea(clave, "FrmOtrBak", padre) {
//             setWindowTitle(…); CrearBotones(); /* layout */ Iniciar();
//         }
//     private:
//         QString ElegirArchivo() override { return ObtenerDialogos().GuardarArchivo(…); }
//         bool Verificar(QString& archivo) override { archivo = RutaRespaldoConExtension(archivo); return true; }
//         bool Confirmar(const QString& archivo) override { return MostrarMensajePregunta(…, "Que"); }
//         QString TituloProgreso() const override { return QStringLiteral("Guardando el Back Up..."); }
//         ResultadoCopia Ejecutar(const QString& archivo, const AvisoCopia& aviso) override {
//             CerrarConexion(); return CopiarBaseDatos(RutaPrograma(ArchivoBaseDatos), archivo, aviso); }
//         QString MensajeExito(const QString&) const override { return "El Back Up se guardó correctamente."; }
//     };
#include <QString>
#include <functional>

#include "core/archivos.h"
#include "ui/ventana.h"

class QPushButton;

namespace pluva {

struct Tarea {
    // The file the task works on ("": the user cancelled). None given: the task takes none.
    std::function<QString()> elegir;
    // Checks the file (it may complete the path, e.g. the extension); false stops, said why.
    std::function<bool(QString& archivo)> verificar;
    // The questions before the run; false stops.
    std::function<bool(const QString& archivo)> confirmar;
    // The progress window's caption and the run itself (reporting 0-100 through `aviso`).
    QString tituloProgreso;
    std::function<ResultadoCopia(const QString& archivo, const AvisoCopia& aviso)> ejecutar;
    // The result shown (none given: nothing is said).
    std::function<void(const QString& archivo, const ResultadoCopia& resultado)> terminado;
};

// Runs the flow over `ventana` (disabled with the wait cursor while the task runs). True
// when the run went through.
bool CorrerTarea(const Tarea& tarea, QWidget* ventana);

// The warning after a task whose compaction of bdPluva.mdb failed while the rest went on:
// why it was not compacted, then what was done all the same (`hecho`, e.g. "El Back Up se
// guardó sin compactar."). Nothing when `error` is empty.
void AvisarSinCompactar(const QString& error, const QString& hecho);

class VentanaTarea : public VentanaTrabajo {
    Q_OBJECT
public:
    // The file of the last run that went through ("" before).
    const QString& UltimoArchivo() const { return ultimo_; }

protected:
    VentanaTarea(const QString& clave, const char* nombre, QWidget* padre);

    // "&Aceptar" runs the task, "&Cancelar" closes the window.
    void CrearBotones(const QString& ayudaAceptar = QStringLiteral("AC1"), const QString& ayudaCancelar = QStringLiteral("CA1"));
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;
    // The opening state: "&Aceptar" yellow with the focus.
    void Iniciar();

    // ---- hooks (the steps)
    virtual QString ElegirArchivo() = 0;
    virtual bool Verificar(QString& archivo) { (void)archivo; return true; }
    virtual bool Confirmar(const QString& archivo) { (void)archivo; return true; }
    virtual QString TituloProgreso() const = 0;
    virtual ResultadoCopia Ejecutar(const QString& archivo, const AvisoCopia& aviso) = 0;
    // The result: by default MensajeExito as information, or MensajeFallo + the failure's
    // text as an error.
    virtual void Terminado(const QString& archivo, const ResultadoCopia& resultado);
    virtual QString MensajeExito(const QString& archivo) const { (void)archivo; return QString(); }
    virtual QString MensajeFallo(const QString& archivo) const { (void)archivo; return QString(); }

    // Runs the steps (what "&Aceptar" does). True when the run went through.
    bool CorrerTarea();

protected Q_SLOTS:
    virtual void CmdAceptar_Click();
    virtual void CmdCancelar_Click() { Cerrar(); }

private:
    QString ultimo_;
};

} // namespace pluva
