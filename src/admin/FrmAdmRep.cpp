/*
 * Shows one of the administrative read-only lists in a query window, the list picked from the
 * window key. The constructor resolves the key to a list, titles the window and rewires the grid's
 * hover help and menu. The base window's overridden steps then read the current list's design from
 * DisenoListaAdm to set up the grid, build the query and fill the print request. The state they
 * share is lista_: while it is empty they return empty or false results, and for "AdmRepSum" it
 * stays empty until Elegir takes a kind from a menu.
 */
#include "admin/FrmAdmRep.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "core/grillas.h"
#include "core/menus_emergentes.h"
#include "platform/grilla.h"
#include "ui/busqueda.h"
#include "ui/controles.h"
#include "ui/tamano.h"

namespace pluva {

FrmAdmRep::FrmAdmRep(const QString& clave, QWidget* padre)
    : VentanaConsulta(clave, "FrmAdmRep", padre, {"VfxRep", false, QString(), true}) {
    // When the key yields a list, its design titles the window; for "AdmRepSum" that title and
    // picture stay on show after the reset below, while lista_ itself is empty.
    lista_ = ListaAdministracionDeClave(clave, QStringLiteral("Suministros"));
    if (lista_) {
        setWindowTitle(DisenoListaAdm(*lista_).titulo);
        MostrarImagenTitulo(PicTit, DisenoListaAdm(*lista_).imagen);
    } else {
        setWindowTitle(QStringLiteral("Administración > Reportes"));
    }
    // Until "&Nuevo" the sub-kind of the non-essential list is not chosen.
    if (clave == QLatin1String("AdmRepSum")) lista_.reset();
    // The width comes from the key, not from lista_, so it is set even while no list is chosen.
    FijarAnchoDisenado(VfxLis, AnchoListaAdministracion(clave));
    Barra()->tresCajas = [](const QString& c) { return TresCajasAdministracion(c); };
    connect(VfxLis, &QTableWidget::cellEntered, this, [this](int fila, int columna) { AyudaGrilla(fila, columna); });
    // The grid menu only counts: no export line.
    disconnect(VfxLis, &Grilla::MenuSolicitado, this, nullptr);
    // The disconnect just above drops every connection of this window to MenuSolicitado, so a
    // right click opens only this menu, passed an empty string.
    connect(VfxLis, &Grilla::MenuSolicitado, this, [this](const QPoint& p) { MostrarMenuGrilla(*VfxLis, p, QString()); });
    Iniciar();
    CmdNuevo->setFocus();
}

bool FrmAdmRep::Elegir(Conexion&) {
    // Other keys have their list fixed by the constructor. For "AdmRepSum" a dismissed menu passes
    // an empty code; if that resolves to no list, false is returned and the previous choice, title
    // and picture stay.
    if (Clave() != QLatin1String("AdmRepSum")) return lista_.has_value();
    const auto e = ElegirEnMenu(PropietarioMenu::Fijo, QStringLiteral("MnuNoe"), PosicionMenuSobre(CmdNuevo, 4));
    const auto elegida = ListaAdministracionDeClave(Clave(), e ? e->codigo : QString());
    if (!elegida) return false;
    lista_ = elegida;
    setWindowTitle(DisenoListaAdm(*lista_).titulo);
    MostrarImagenTitulo(PicTit, DisenoListaAdm(*lista_).imagen);
    return true;
}

QStringList FrmAdmRep::ColumnasBusqueda() const { return lista_ ? DisenoListaAdm(*lista_).busqueda : QStringList(); }

int FrmAdmRep::ColumnaInicial() const { return lista_ ? DisenoListaAdm(*lista_).columnaInicial : 0; }

void FrmAdmRep::ConfigurarGrilla() {
    if (!lista_) return;
    const DisenoListaAdministracion& d = DisenoListaAdm(*lista_);
    ConfigurarEncabezadoGrilla(*VfxLis, d.titulos);
    ConfigurarAnchosGrilla(*VfxLis, d.anchos);
}

ListadoConsulta FrmAdmRep::Consultar(Conexion&, const BusquedaLista* busqueda) {
    ListadoConsulta l;
    if (!lista_) return l;
    const DisenoListaAdministracion& d = DisenoListaAdm(*lista_);
    l.sentencia = ConsultaListaAdministracion(*lista_, busqueda);
    l.columnas = d.columnas;
    l.mensajeVacio = d.vacio;
    l.mensajeSinResultado = d.sinResultado;
    l.confirmar = true;
    return l;
}

void FrmAdmRep::Listado(Conexion&, bool) {
    // Only the programmes list gets column 3 passed to FormatearColumnaCasilla; the search flag is
    // not used.
    if (lista_ == ListaAdministracion::Programas) FormatearColumnaCasilla(*VfxLis, 3);
}

bool FrmAdmRep::PrepararImpresion(PeticionReporte& peticion) {
    if (!lista_) return false;
    const DisenoListaAdministracion& d = DisenoListaAdm(*lista_);
    // The column titles below are cut to d.columnas: with five titles and four columns, the first
    // four head the sheet.
    peticion.plantilla = d.plantilla;
    peticion.filaInicial = 10;
    peticion.clave = d.claveReporte;
    peticion.proteger = true;
    // The programmes and the non-essential lists share a key: each is headed as its grid.
    peticion.titulosColumnas = d.titulos.mid(0, d.columnas);
    return true;
}

void FrmAdmRep::AyudaGrilla(int fila, int columna) {
    // Only the closed-periods list answers. Rows from 1 up to the last show their column-1 text,
    // and row 0 or a row past the end shows the help of the column.
    if (lista_ != ListaAdministracion::Gestiones) return;
    // Over a period's row its year; over the titles what each counter counts.
    if (fila >= 1 && fila < VfxLis->Rows())
        VfxLis->setToolTip(VfxLis->TextMatrix(fila, 1));
    else
        VfxLis->setToolTip(AyudaColumnaGestiones(columna));
}

} // namespace pluva
