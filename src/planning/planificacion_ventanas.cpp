/*
 * Builds and wires the criteria bar that the programming and quotation windows share: a header of
 * number, source, programme and date, two criteria the caller supplies, the classification combo
 * and the generate button. Each classification combo item stores an index into a parallel vector
 * of ClasificacionPlan. CargarClasificacionesPlan and PrepararClasificacionesPlan keep that vector
 * aligned, and ClasificacionElegidaPlan reads it back. Source index 1 is the one that takes a
 * programme. Further helpers open the consumption chart and a document's print view, run a listing
 * behind a progress display, and ask how many rows to keep.
 */
#include "planning/planificacion_ventanas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/FrmOtrPrg.h"
#include "core/ayudas.h"
#include "core/combos.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/validadores.h"
#include "core/ventanas.h"
#include "platform/colores.h"
#include "platform/reloj.h"
#include "platform/selector_fecha.h"
#include "planning/documento_plan.h"
#include "ui/peticiones.h"
#include "ui/cajas.h"
#include "ui/controles.h"
#include "ui/controles_fecha.h"
#include "ui/tamano.h"
#include "ui/trabajo.h"
#include "ui/vista.h"

namespace pluva {

CabeceraPlan CrearCabeceraPlan(QWidget* ventana) {
    CabeceraPlan c;
    c.TxtNro = CajaMostrada(ventana, "TxtNro", Qt::AlignHCenter);
    FijarCaracteres(c.TxtNro, 8);
    c.CboFin = CrearCombo(ventana, "CboFin");
    c.CboPrg = CrearCombo(ventana, "CboPrg");
    c.DtpFch = CrearSelectorFecha(ventana, "DtpFch");
    // The date starts at today; ConectarCriteriosPlan checks any other date chosen later.
    c.DtpFch->FijarFecha(Hoy());
    return c;
}

void DisponerCriteriosPlan(QVBoxLayout* raiz, QWidget* ventana, const QString& titulo, const CabeceraPlan& c,
                           const char* etiqueta1, QWidget* criterio1, const char* etiqueta2, QWidget* criterio2,
                           QComboBox* CboCla, QPushButton* CmdGenerar) {
    auto* rotulo = new QLabel(titulo, ventana);
    QFont fuente = rotulo->font();
    fuente.setBold(true);
    rotulo->setFont(fuente);
    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(rotulo);
    cabecera->addStretch();
    cabecera->addWidget(Etiqueta(ventana, "Nº:"));
    cabecera->addWidget(c.TxtNro);
    raiz->addLayout(cabecera);
    auto* criterios = new QGridLayout;
    criterios->addWidget(Etiqueta(ventana, "Fuente de Reposición:"), 0, 0);
    criterios->addWidget(c.CboFin, 0, 1);
    criterios->addWidget(Etiqueta(ventana, "Programa de Salud:"), 0, 2);
    criterios->addWidget(c.CboPrg, 0, 3);
    criterios->addWidget(Etiqueta(ventana, "Fecha:"), 0, 4);
    criterios->addWidget(c.DtpFch, 0, 5);
    criterios->addWidget(Etiqueta(ventana, etiqueta1), 1, 0);
    criterios->addWidget(criterio1, 1, 1);
    criterios->addWidget(Etiqueta(ventana, etiqueta2), 1, 2);
    criterios->addWidget(criterio2, 1, 3);
    criterios->addWidget(Etiqueta(ventana, "Clasificación:"), 1, 4);
    criterios->addWidget(CboCla, 1, 5);
    criterios->addWidget(CmdGenerar, 1, 6);
    // Column 7 takes the spare width, so the controls keep their size on the left.
    criterios->setColumnStretch(7, 1);
    raiz->addLayout(criterios);
}

void ConectarCriteriosPlan(QWidget* ventana, const CabeceraPlan& c, QWidget* criterio1, QWidget* criterio2,
                           QComboBox* CboCla, QPushButton* CmdGenerar) {
    QComboBox* CboFin = c.CboFin;
    QComboBox* CboPrg = c.CboPrg;
    SelectorFecha* DtpFch = c.DtpFch;
    // Focus moves along the criteria. From the source it skips the programme when that combo is
    // disabled, and from the second criterion it skips a disabled classification combo.
    InstalarFoco(CboFin, [CboPrg, criterio1]() -> QWidget* { return CboPrg->isEnabled() ? CboPrg : criterio1; });
    InstalarFoco(CboPrg, criterio1);
    InstalarFoco(DtpFch, criterio1);
    InstalarFoco(criterio1, criterio2);
    InstalarFoco(criterio2, [CboCla, CmdGenerar]() -> QWidget* {
        return CboCla->isEnabled() ? static_cast<QWidget*>(CboCla) : CmdGenerar;
    });
    InstalarFoco(CboCla, CmdGenerar);
    // activated fires only on a user's choice, so setting the source from code does not clear the
    // programme.
    QObject::connect(CboFin, qOverload<int>(&QComboBox::activated), ventana,
                     [CboFin, CboPrg](int) { ElegirFuentePlan(CboFin, CboPrg); });
    QObject::connect(DtpFch, &QDateEdit::dateChanged, ventana, [DtpFch](const QDate& fecha) {
        // Only a date other than today on an enabled picker is checked, so a return to today or a
        // change on a disabled picker passes silently.
        if (DtpFch->isEnabled() && fecha != Hoy()) ValidarFechaHoy(DtpFch);
    });
}

void CargarClasificacionesPlan(Conexion& db, QComboBox* CboCla, std::vector<ClasificacionPlan>& valores) {
    CboCla->clear();
    valores.clear();
    for (const OpcionClasificacionPlan& o : OpcionesClasificacionPlan(db)) {
        // The item data is the option's index in valores, which keeps the combo's order and the
        // vector aligned.
        CboCla->addItem(o.texto, static_cast<int>(valores.size()));
        valores.push_back(o.valor);
    }
    // No item is selected at first, which ClasificacionElegidaPlan reads as no filter.
    CboCla->setCurrentIndex(-1);
}

void PrepararClasificacionesPlan(QComboBox* CboCla, std::vector<ClasificacionPlan>& valores) {
    const int antes = CboCla->count();
    PrepararComboClasificaciones(CboCla);
    // When the shared preparation appends the empty item, a default value is pushed for it so the
    // indexes stay aligned.
    if (CboCla->count() > antes) valores.push_back({});   // the empty item: none
}

ClasificacionPlan ClasificacionElegidaPlan(const QComboBox* CboCla, const std::vector<ClasificacionPlan>& valores) {
    const int i = CboCla->currentIndex();
    // No selection, or an index past the vector, gives a default classification that filters
    // nothing.
    if (i < 0 || i >= static_cast<int>(valores.size())) return {};
    return valores[i];
}

void ElegirFuentePlan(QComboBox* CboFin, QComboBox* CboPrg) {
    // Source index 1 is the only one with a programme; any other source clears the programme
    // choice and greys the combo.
    const bool programa = CboFin->currentIndex() == 1;
    if (!programa) CboPrg->setCurrentIndex(-1);
    CboPrg->setEnabled(programa);
    FijarColorFondo(CboPrg, programa ? ColorBlanco : ColorSombraBoton);
}

void AbrirCriteriosPlan(QComboBox* CboFin, QComboBox* CboPrg, QComboBox* CboCla) {
    // Unlike ElegirFuentePlan, this keeps the programme's current choice, and it also greys the
    // classification combo when that combo has no items.
    const bool programa = CboFin->currentIndex() == 1;
    CboPrg->setEnabled(programa);
    FijarColorFondo(CboPrg, programa ? ColorBlanco : ColorSombraBoton);
    if (CboCla->count() == 0) {
        CboCla->setEnabled(false);
        FijarColorFondo(CboCla, ColorSombraBoton);
    }
}

void AbrirGraficaConsumo(QWidget* llamador, int selId, int finId, int prgId) {
    PeticionDetalle p;
    p.ids = {selId};
    p.fuente = finId;
    p.programa = prgId;
    MostrarVentanaPeticion(QStringLiteral("OtrGra"), llamador, p);
}

VentanaVista* AbrirVistaDocumentoPlan(QPointer<VentanaVista>& vista, const QString& clave, QWidget* llamador, int id,
                                      const QStringList& cabecera) {
    return AbrirVistaDirecta(vista, clave, llamador, DocumentoPlan{id, cabecera});
}

bool ListarConProgresoPlan(QWidget* ventana, const std::function<void(Conexion&)>& listar) {
    PrepararProgreso(QStringLiteral("Generando..."));
    MostrarProgresoSinModo(ventana);
    // The progress display is closed whatever the outcome; the returned flag tells the caller
    // whether the listing finished.
    const bool listo = Trabajo(ventana).Ocupado().Ejecutar(listar);
    CerrarProgreso();
    return listo;
}

int FilasAConservar(int total) {
    // Past each threshold the user is asked whether to keep loading. With 7000 rows, a refusal at
    // 2000 keeps 2000 and a refusal at 5000 keeps 5000; otherwise the 10000 threshold ends the
    // loop and all 7000 are kept.
    for (int corte : {2000, 5000, 10000, 20000}) {
        if (total <= corte) break;
        if (!SeguirCargando(corte)) return corte;
    }
    return total;
}

} // namespace pluva
