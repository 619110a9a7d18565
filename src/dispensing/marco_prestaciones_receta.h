#pragma once
// The services or diagnoses of a prescription/receipt, as both of its windows edit them
// (the dispensing window and the later modification): the grid VfxDia, one row per service
// or diagnosis (its id, code and name, the "new" and "repeated" marks, the number of
// attentions or days and the tariff mark), their count TxtDia, the number list CboNro that
// opens over a row's "Nro." cell and the picker button CmdDiagnostico. The window makes and
// lays out the controls, then hands them over with Fijar; which row its keys and clicks act
// on, and where the focus goes after them, stay the window's. The patient that comes before
// them is shown and admitted here too.
#include <QString>
#include <optional>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace pluva {

class Grilla;
struct PacienteElegido;
struct TiempoTranscurrido;

class PrestacionesReceta {
public:
    // VfxDia's columns.
    enum Columna { cId, cCodigo, cNombre, cNuevo, cRepetido, cNumero, cTarifa };
    // Their designed widths (twips).
    static const std::vector<int> kAnchos;

    void Fijar(QWidget* ventana, Grilla* vfxDia, QLineEdit* txtDia, QComboBox* cboNro, QPushButton* cmdDiagnostico);

    // Titles and widths; the grid left without rows.
    void ConfigurarGrilla() const;

    // The picker of the source's services (when it attends services) or diagnoses, for
    // the source and programme.
    void Elegir(int fuente, int programa, const QString& siglaPrograma) const;
    // True (after the warning, the button painted) when `id` is in the grid already.
    bool Registrada(int id) const;
    // A row at the end; its index.
    int Agregar(int id, const QString& codigo, const QString& nombre, bool nuevo, const QString& numero, int tarifa) const;
    void Marcar(int fila, bool nuevo) const;
    // The number of rows into TxtDia.
    void Contar() const;
    // Asks whether the row goes (marked red meanwhile); true when it went. The first row is
    // chosen after either answer.
    bool Quitar(int fila) const;

    // VfxDia's tooltip for the pointer at (fila, columna), fila -1 below the rows: a row's
    // name, or over the titles what the marks and the number mean; none over other columns.
    std::optional<QString> Ayuda(int fila, int columna) const;

    // The number list over the row's "Nro." cell, at "1" whatever the row holds, focused.
    void AbrirNumero(int fila) const;
    // The list's number (1 when none) into the row, when it is one of the grid's.
    void EscribirNumero(int fila) const;

    // The patient just chosen, `cubierto` or not by the source's coverage at `anios`:
    // outside it the user is asked whether to attend anyway, and a No empties `txtPac` and
    // opens the patients list again (false).
    bool PacienteAdmitido(QLineEdit* txtPac, bool cubierto, int anios) const;

private:
    QWidget* ventana_ = nullptr;
    Grilla* VfxDia = nullptr;
    QLineEdit* TxtDia = nullptr;
    QComboBox* CboNro = nullptr;
    QPushButton* CmdDiagnostico = nullptr;
};

// The patient's box: names, birth date, age at the attention and sex, in the colour of the
// patient's record status.
void MostrarPacienteReceta(QLineEdit* txtPac, const PacienteElegido& paciente, const TiempoTranscurrido& edad);

} // namespace pluva
