#pragma once
// What the programming and quotation windows share: their number box and criteria (source,
// programme, date, classification) with the rules between them, and what they open from
// their own: the consumption chart of a supply (the document lists' window, by key), the
// print view straight after a save, and the row-count questions of a long supply list.
#include <QPointer>
#include <QStringList>
#include <functional>
#include <vector>

#include "planning/planificacion_comun.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace pluva {

class Conexion;
class SelectorFecha;
class VentanaVista;

// The number box and the first criteria of the window, made in this order (the focus
// follows it): TxtNro, CboFin, CboPrg and DtpFch on today's date. The programming and
// quotation windows hold them as a base of theirs.
struct CabeceraPlan {
    QLineEdit* TxtNro = nullptr;
    QComboBox* CboFin = nullptr;
    QComboBox* CboPrg = nullptr;
    SelectorFecha* DtpFch = nullptr;
};
CabeceraPlan CrearCabeceraPlan(QWidget* ventana);

// The title row (`titulo` in bold, "Nº:" and the number) and the criteria grid: source,
// programme and date on the first row; the window's two criteria, the classification and
// "&Generar" on the second.
void DisponerCriteriosPlan(QVBoxLayout* raiz, QWidget* ventana, const QString& titulo, const CabeceraPlan& c,
                           const char* etiqueta1, QWidget* criterio1, const char* etiqueta2, QWidget* criterio2,
                           QComboBox* CboCla, QPushButton* CmdGenerar);

// The criteria's focus order (source, programme when it is open, date, the window's two
// criteria, the classification when it is open, "&Generar"), the programme following a
// click on the source (ElegirFuentePlan) and a date other than today checked.
void ConectarCriteriosPlan(QWidget* ventana, const CabeceraPlan& c, QWidget* criterio1, QWidget* criterio2,
                           QComboBox* CboCla, QPushButton* CmdGenerar);

// CboCla's items, each one's filter in `valores` by position, none chosen.
void CargarClasificacionesPlan(Conexion& db, QComboBox* CboCla, std::vector<ClasificacionPlan>& valores);
// The empty item put after the items once the window is shown: it filters nothing.
void PrepararClasificacionesPlan(QComboBox* CboCla, std::vector<ClasificacionPlan>& valores);
// The filter of CboCla's chosen item (none when nothing is chosen).
ClasificacionPlan ClasificacionElegidaPlan(const QComboBox* CboCla, const std::vector<ClasificacionPlan>& valores);

// A click on the source: the programme only for the health-programme source (emptied for
// any other).
void ElegirFuentePlan(QComboBox* CboFin, QComboBox* CboPrg);
// The criteria open for editing before the generation: the programme as the source allows,
// the classification closed when there is none to choose.
void AbrirCriteriosPlan(QComboBox* CboFin, QComboBox* CboPrg, QComboBox* CboCla);

// The consumption chart of the supply in the source (0 all three) and programme (0: the
// programme source's totals), modal over `llamador`.
void AbrirGraficaConsumo(QWidget* llamador, int selId, int finId, int prgId);

// F5 after a save: the saved document in its print view `clave` ("ProRepCon", "AdqRepCot"),
// opened straight over `llamador` (the same view takes the next document). `cabecera` as
// DocumentoPlan keeps it.
VentanaVista* AbrirVistaDocumentoPlan(QPointer<VentanaVista>& vista, const QString& clave, QWidget* llamador, int id,
                                      const QStringList& cabecera);

// The supplies listed by `listar` under the progress window "Generando..." (modeless), the
// window busy meanwhile; false when the data work failed.
bool ListarConProgresoPlan(QWidget* ventana, const std::function<void(Conexion&)>& listar);

// How many of `total` listed rows to keep: a question at 2,000, 5,000, 10,000 and 20,000 rows
// while more follow; a No keeps the rows listed so far.
int FilasAConservar(int total);

} // namespace pluva
