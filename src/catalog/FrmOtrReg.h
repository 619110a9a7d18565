#pragma once
// The frame of the register dialogs (persons, receivers and providers, diagnoses,
// patients): a modal dialog opened by a party picker, in the mode its request names
// (accion "Nuevo" or "Modificar", the record then its id), with the title
// picture, the "Registros Similares" grid VfxSim, the member's fields and "&Aceptar" /
// "&Cancelar".
//
// "&Aceptar" runs, in order: the grid's look of the mode, every coloured field white and
// "&Aceptar" back to the button face, the member's checks (Validar: each refusal warns,
// paints and focuses, and stops), the member's questions (No: "&Aceptar" yellow and
// focused), the save in one piece of data work (a duplicate found inside it refused as
// the member's own check does), everything aqua, the saved / modified message, and the
// dialog closes and hands the record's id to the picker that opened it
// (ReceptorNuevoRegistro::CargarNuevoRegistro). "&Cancelar" closes at once and hands
// nothing back.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <vector>

#include "catalog/registros.h"
#include "ui/modales.h"
#include "ui/peticiones.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pluva {

class Grilla;

class FrmOtrReg : public VentanaModal {
    Q_OBJECT
public:
    // The mode read when the dialog loaded.
    bool Modificando() const { return modificar_; }

protected:
    FrmOtrReg(const QString& clave, const char* nombre, QWidget* llamador, const PeticionSelector& peticion);

    // Caption and title picture (file of the program's Imagenes folder) of the mode.
    void Titular(const QString& tituloNuevo, const QString& tituloModificar, const QString& imagenNueva,
                 const QString& imagenModificar);
    // The fields ColorearCampos paints, and the grid's look of the mode (white / grey).
    void FijarColoreados(std::vector<QWidget*> controles) { coloreados_ = std::move(controles); }
    void ColorearCampos(ColorVB color);
    void AspectoGrilla();
    // "&Aceptar" yellow with the focus (a refusal that points at no field, or a No).
    void AceptarAmarillo();
    // A field of the fields' grid: its label at (`fila`, `columna`), the control right of
    // it across `ancho` columns.
    void Campo(const QString& etiqueta, QWidget* control, int fila, int columna, int ancho = 1);
    // The row of the data status ("Los datos del <quien> están:") with its combo on the
    // last column.
    void CampoEstadoDatos(const QString& quien, QWidget* combo, int fila);

    // A box set to its own text without blanks around it (an edit when that changes it).
    static void Recortar(QLineEdit* txt);

    // The grid of similar records emptied: one column of 9000 twips unless the member
    // shapes it otherwise. MostrarSimilares fills the one column from row 0.
    virtual void ConfigurarGrillaSimilares();
    void MostrarSimilares(const QStringList& filas);

    // ---- hooks
    // The checks of "&Aceptar" after the fields went white; false when one refused.
    virtual bool Validar() = 0;
    // The questions before the save; false when one was answered No.
    virtual bool Preguntar() = 0;
    // The save (one transaction of the data module); returns the record's id.
    virtual int Guardar(Conexion& db) = 0;
    // A duplicate found inside the save: the refusal of the member's own check.
    virtual void RechazarDuplicado(Duplicado cual) = 0;

    // Closes the dialog, then hands `id` to the picker that opened it.
    void Entregar(int id);

    int IdRegistro() const { return id_; }
    void FijarIdRegistro(int id) { id_ = id; }

    QLabel* PicTit = nullptr;
    Grilla* VfxSim = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;

protected Q_SLOTS:
    virtual void CmdAceptar_Click();
    void CmdCancelar_Click();

private:
    bool modificar_ = false;
    int id_ = 0;
    std::vector<QWidget*> coloreados_;
    QGridLayout* campos_ = nullptr;
};

} // namespace pluva
