/*
 * Helpers for a prescription window's services/diagnoses grid. Fijar has to come first, because
 * every other method dereferences the pointers it stores. Row 0 of VfxDia is the title row and
 * data rows start at 1, which is why the searches and the count skip it. Agregar, Marcar,
 * Registrada, Quitar and Contar keep the rows and TxtDia in step. AbrirNumero floats CboNro over a
 * row's number cell, and EscribirNumero copies its choice back. PacienteAdmitido and
 * MostrarPacienteReceta handle the patient box that precedes the grid.
 */
#include "dispensing/marco_prestaciones_receta.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

#include "core/ayudas.h"
#include "core/fechas.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "dispensing/recetas.h"
#include "platform/grilla.h"
#include "ui/modales.h"
#include "ui/peticiones.h"
#include "ui/receptores.h"
#include "ui/trabajo.h"

namespace pluva {

// One width per Columna in order. Id and PreTar get 0, so each row carries its id and tariff mark
// without giving them width.
const std::vector<int> PrestacionesReceta::kAnchos = {0, 900, 9800, 300, 300, 750, 0};

void PrestacionesReceta::Fijar(QWidget* ventana, Grilla* vfxDia, QLineEdit* txtDia, QComboBox* cboNro,
                               QPushButton* cmdDiagnostico) {
    ventana_ = ventana;
    VfxDia = vfxDia;
    TxtDia = txtDia;
    CboNro = cboNro;
    CmdDiagnostico = cmdDiagnostico;
}

void PrestacionesReceta::ConfigurarGrilla() const {
    ConfigurarEncabezadoGrilla(*VfxDia, {QStringLiteral("Id"), QStringLiteral("Código"), QStringLiteral("Diagnóstico"),
                                         QStringLiteral("N"), QStringLiteral("R"), QStringLiteral("Nro."), QStringLiteral("PreTar")});
    ConfigurarAnchosGrilla(*VfxDia, kAnchos);
}

void PrestacionesReceta::Elegir(int fuente, int programa, const QString& siglaPrograma) const {
    bool servicios = false;
    // The services-or-diagnoses question is asked in its own database work. If that work fails, no
    // picker opens. Otherwise `servicios` selects OtrLisPre over OtrLisDia.
    if (!Trabajo(ventana_).Ejecutar([&](Conexion& db) { servicios = RecetaConPrestaciones(db, fuente, programa); })) return;
    PeticionSelector p;
    p.fuente = fuente;
    p.programa = programa;
    p.siglaPrograma = siglaPrograma;
    MostrarVentanaPeticion(servicios ? QStringLiteral("OtrLisPre") : QStringLiteral("OtrLisDia"), ventana_, p);
}

bool PrestacionesReceta::Registrada(int id) const {
    // The search starts at row 1 to skip the titles, and compares the id column as a number. The
    // first match warns and paints the picker button.
    for (int f = 1; f < VfxDia->Rows(); ++f)
        if (VfxDia->TextMatrix(f, cId).toInt() == id) {
            MostrarMensajeAdvertencia(QStringLiteral("Este diagnóstico ya fue registrado."));
            FijarColorFondo(CmdDiagnostico, ColorAmarillo);
            return true;
        }
    return false;
}

int PrestacionesReceta::Agregar(int id, const QString& codigo, const QString& nombre, bool nuevo, const QString& numero,
                                int tarifa) const {
    // Rows() before growing is the new row's index. With titles plus two rows, Rows() is 3, the
    // new row is 3 and the grid grows to 4.
    const int fila = VfxDia->Rows();
    VfxDia->SetRows(fila + 1);
    VfxDia->SetTextMatrix(fila, cId, QString::number(id));
    VfxDia->SetTextMatrix(fila, cCodigo, codigo);
    VfxDia->SetTextMatrix(fila, cNombre, nombre);
    Marcar(fila, nuevo);
    VfxDia->SetTextMatrix(fila, cNumero, numero);
    VfxDia->SetTextMatrix(fila, cTarifa, QString::number(tarifa));
    return fila;
}

void PrestacionesReceta::Marcar(int fila, bool nuevo) const {
    // The two marks exclude each other: a new row gets N checked and R cleared, any other row the
    // reverse.
    FormatearCeldaCasilla(*VfxDia, fila, cNuevo, nuevo ? 1 : 0);
    FormatearCeldaCasilla(*VfxDia, fila, cRepetido, nuevo ? 0 : 1);
}

// Rows() less the title row: 4 rows in the grid show 3.
void PrestacionesReceta::Contar() const { TxtDia->setText(QString::number(VfxDia->Rows() - 1)); }

bool PrestacionesReceta::Quitar(int fila) const {
    // The row stays marked red while the question is open. TxtDia is recounted only when the row
    // is removed.
    MarcarSeleccionRoja(*VfxDia);
    const bool quitar = MostrarMensajePregunta(
        QStringLiteral("¿Desea eliminar el diagnóstico (") + VfxDia->TextMatrix(fila, cNombre) + QStringLiteral(")?"),
        QStringLiteral("Que"));
    if (quitar) {
        VfxDia->RemoveItem(fila);
        Contar();
    }
    SeleccionarPrimeraFila(*VfxDia);
    return quitar;
}

std::optional<QString> PrestacionesReceta::Ayuda(int fila, int columna) const {
    // Over any data row the name is shown whatever the column. Only the title row or a position
    // below the rows gets the per-column explanations.
    if (fila >= 1 && fila < VfxDia->Rows()) return VfxDia->TextMatrix(fila, cNombre);
    switch (columna) {
    case cNuevo: return QStringLiteral("Servicio/Diagnóstico NUEVO.");
    case cRepetido: return QStringLiteral("Servicio/Diagnóstico REPETIDO.");
    case cNumero: return QStringLiteral("Número de atenciones/número de días atendidos.");
    default: return std::nullopt;
    }
}

void PrestacionesReceta::AbrirNumero(int fila) const {
    // CboNro is moved into the grid's viewport because visualRect gives viewport coordinates. It
    // is at least 49 pixels wide even over a narrower cell.
    VfxDia->SetCol(cNumero);
    const QRect celda = VfxDia->visualRect(VfxDia->model()->index(fila, cNumero));
    if (CboNro->parentWidget() != VfxDia->viewport()) CboNro->setParent(VfxDia->viewport());
    CboNro->setGeometry(celda.left(), celda.top(), std::max(celda.width(), 49), CboNro->sizeHint().height());
    {
        // The blocker keeps the reset to the first entry from firing CboNro's signals, so no
        // handler sees it as a user choice.
        const QSignalBlocker bloqueo(CboNro);
        CboNro->setCurrentIndex(0);
    }
    CboNro->show();
    CboNro->raise();
    CboNro->setFocus();
}

void PrestacionesReceta::EscribirNumero(int fila) const {
    // An empty choice counts as "1". A row outside 1..Rows()-1, such as -1 or a row removed
    // meanwhile, is left untouched.
    const QString texto = CboNro->currentText().isEmpty() ? QStringLiteral("1") : CboNro->currentText();
    if (fila >= 1 && fila < VfxDia->Rows()) VfxDia->SetTextMatrix(fila, cNumero, texto);
}

bool PrestacionesReceta::PacienteAdmitido(QLineEdit* txtPac, bool cubierto, int anios) const {
    // A covered patient passes without a question. An uncovered one passes only on Yes; on No the
    // box is reset to status 1, emptied, and the patients list opens again.
    if (!cubierto && !MostrarMensajePregunta(QStringLiteral("¡El paciente esta fuera de la cobertura de atención!\r¿Desea "
                                                            "registrar la atención a un paciente de (") +
                                                 QString::number(anios) + QStringLiteral(" Años) de todas formas?"),
                                             QStringLiteral("Exc"))) {
        FormatearEstadoRegistro(txtPac, 1);
        txtPac->clear();
        MostrarVentanaModal(QStringLiteral("OtrLisPac"), ventana_);
        return false;
    }
    return true;
}

void MostrarPacienteReceta(QLineEdit* txtPac, const PacienteElegido& paciente, const TiempoTranscurrido& edad) {
    txtPac->setText(paciente.texto + QStringLiteral(", ") + FechaATexto(paciente.nacimiento) + QStringLiteral(", ") +
                    edad.Texto() + QStringLiteral(" (") + paciente.sexo + QStringLiteral(")"));
    // The box is coloured by whether the chosen patient's record is complete.
    FormatearEstadoRegistro(txtPac, paciente.completo);
}

} // namespace pluva
