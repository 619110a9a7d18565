#pragma once
// "Administración > Herramientas > Abrir Gestión <año>": the opening of the next period.
// "&Nuevo" asks the password again and shows the period to close with its counters, the
// period to open and every lot balance the new year takes; "&Aceptar" tests the year-end
// reports, asks, forces a backup and opens the year (gestiones.h), with progress.
#include "admin/gestiones.h"
#include "ui/tarea.h"

class QLabel;
class QLineEdit;

namespace pluva {

class Grilla;

class FrmAdmHerGes : public VentanaTarea {
    Q_OBJECT
public:
    FrmAdmHerGes(const QString& clave, QWidget* padre = nullptr);

    // Fills both grids for the opening (after the password window).
    void AbrirGestion();
    // Closed periods ("AdmHerGesCer"): deletes the archive of the chosen row (after the
    // password window).
    void EliminarBaseDatos();

private:
    void CmdNuevo_Click();
    void CmdAceptar_Click() override;
    void CmdCancelar_Click() override;
    void Reiniciar();
    void VaciarGrillas();
    void MostrarAbierta(const QString& mensaje);
    bool Cerradas() const;
    // Closed periods.
    void CargarGestionesCerradas();
    void ClicGestion();
    void AbrirGestionCerrada();
    void RecuperarBaseDatos();
    void TeclaGestion(int tecla);
    int AnioFila() const;
    void MostrarEstadoFila(const QString& estado);
    bool GuardarBackUpAntesAbrir();
    // RevisarArchivoGestion of `ruta` for `anio` under the progress window; false when the
    // user stopped it.
    bool RevisarConProgreso(const QString& ruta, int anio, Comprobacion comprobacion, RevisionArchivoGestion& revision);
    // ColocarArchivoGestion under the progress window; false when it raised (shown).
    bool ColocarConProgreso(const QString& origen, int anio, int version, ResultadoCopia& copia);

    QString ElegirArchivo() override;
    bool Verificar(QString& archivo) override;
    bool Confirmar(const QString& archivo) override;
    QString TituloProgreso() const override;
    ResultadoCopia Ejecutar(const QString& archivo, const AvisoCopia& aviso) override;
    void Terminado(const QString& archivo, const ResultadoCopia& resultado) override;

    QLabel* PicTit = nullptr;
    QLabel* LblTex = nullptr;
    QLineEdit* TxtGes = nullptr;
    Grilla* VfxGes = nullptr;
    Grilla* VfxInv = nullptr;
    QPushButton* CmdNuevo = nullptr;

    bool cerrar_ = true;           // "&Cancelar" closes the window
    bool respaldoGuardado_ = false;
    PreparacionApertura preparacion_;
    QString errorCompactacion_;
};

} // namespace pluva
