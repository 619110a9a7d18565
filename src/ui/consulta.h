#pragma once
// List and report windows with a search bar: the title picture, the search row (the kit's
// BarraBusqueda), one grid, the button row "&Nuevo", "&Imprimir", "&Cancelar".
//
//   "&Nuevo"     Elegir (menus, choices; false lists nothing), the bar's columns, the grid
//                laid out (ConfigurarGrilla) and the list of Consultar without a search
//   search       "?", Enter in a box, typing while ChkBus is ticked: the grid laid out
//                afresh and the list of Consultar with the bar's search (PuedeBuscar first)
//   "&Imprimir"  PrepararImpresion fills the one request struct (reports/escritor.h); the
//                statement that filled the grid is printed again, or the grid when the list
//                came as rows
//   double click a data cell: AbrirDetalle(fila, columna), the drill-down (ui/peticiones.h)
//   Enter in the grid goes to "&Imprimir"; F5 exports the grid; right click its menu (with
//   the colour legend of LeyendaGrilla).
//
// A member gives its controls above or below the grid (Cabecera, Pie, the search row's end)
// and its hooks; the window to copy is admin/FrmAdmRef:
//
//     class FrmAdmRef : public VentanaConsulta {
//     public:
//         FrmAdmRef(const QString& clave, QWidget* padre)
//             : VentanaConsulta(clave, "FrmAdmRef", padre, {"VfxRef", true, clave + ".jpg"}) {
//             setWindowTitle(…);
//             Iniciar();
//         }
//     private:
//         QStringList ColumnasBusqueda() const override { return OpcionesBusqueda(lista_); }
//         void ConfigurarGrilla() override { ConfigurarEncabezadoGrilla(*Lista(), …); … }
//         ListadoConsulta Consultar(Conexion& db, const BusquedaLista* b) override {
//             ListadoConsulta l;
//             l.sentencia = ConsultaReferencia(lista_, b);   // data module: SQL + bound values
//             l.columnas = 9;
//             l.mensajeVacio = QStringLiteral("No hay registros.");
//             return l;
//         }
//         bool PrepararImpresion(PeticionReporte& p) override {
//             p.plantilla = QStringLiteral("\\Reportes\\AdmRefMed.kvx"); p.filaInicial = 6;
//             p.clave = QStringLiteral("AdmRef"); return true;
//         }
//     };
#include <QStringList>

#include "core/condiciones.h"
#include "reports/escritor.h"
#include "ui/campos_busqueda.h"
#include "ui/lista.h"

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace pluva {

class BarraBusqueda;
class Grilla;

// What a listing gives the window: a statement with its bound values (run into the grid and
// printed again as it is), or rows read by a data module (printed from the grid).
struct ListadoConsulta {
    Sentencia sentencia;          // empty text: the rows below
    FilasLista filas;
    int columnas = 0;             // fields of each statement row put into the grid
    QString mensajeVacio;         // the list as it opens finds nothing ("" says nothing)
    QString mensajeSinResultado;  // a search finds nothing ("": mensajeVacio)
    bool confirmar = false;       // the row-count questions while loading
    bool conNulos = true;         // a field without value gives an empty cell
    QString mensajeError;         // a statement that fails (not the connection): this error
                                  // message and the database's text ("": the error policy's)
};

struct OpcionesConsulta {
    const char* grilla = "VfxLis";  // the grid's objectName
    bool grupos = false;            // the group combo CboBus
    QString imagen;                 // title picture (Imagenes/<imagen>; "" none)
    bool exportarConF5 = true;      // F5 in the grid exports it
};

class VentanaConsulta : public VentanaLista, protected CamposBusqueda {
    Q_OBJECT
public:
    // What filled the grid last (the statement printing repeats).
    const ListadoConsulta& UltimoListado() const { return listado_; }

protected:
    VentanaConsulta(const QString& clave, const char* nombre, QWidget* padre, const OpcionesConsulta& opciones = {});

    // ---- where a member puts its own controls
    QVBoxLayout* Cabecera() const { return cabecera_; }   // between the picture and the search row
    QHBoxLayout* FilaBuscar() const { return filaBuscar_; }  // the search row (add at its end)
    QVBoxLayout* Pie() const { return pie_; }              // between the grid and the buttons
    QHBoxLayout* Botones() const { return botones_; }      // the button row (right-aligned)
    // The buttons in this order (right-aligned), after `izquierda` (controls at the row's left).
    void OrdenarBotones(std::initializer_list<QPushButton*> botones, std::initializer_list<QWidget*> izquierda = {});
    // A control of the member in the search row where the search boxes stand, before "?"
    // (date pickers, a second combo …); the states enable it once given to AgregarCampos.
    void AgregarABusqueda(QWidget* control, int estiramiento = 0);
    // Controls of the member that the states paint and enable (or only enable), besides
    // the search row's.
    void AgregarCampos(const std::vector<QWidget*>& pintados, const std::vector<QWidget*>& habilitados);

    // ---- hooks
    // "&Nuevo": what to list (a menu, a programme …); false: nothing is listed.
    virtual bool Elegir(Conexion& db) { (void)db; return true; }
    // The bar's columns and the one chosen first.
    virtual QStringList ColumnasBusqueda() const = 0;
    virtual int ColumnaInicial() const { return 0; }
    // After "&Nuevo" gave the bar its columns (the first one chosen and its boxes shown).
    virtual void ColumnasPreparadas() {}
    // Titles and widths of the grid (before each listing).
    virtual void ConfigurarGrilla() = 0;
    // The list: without a search (nullptr) as "&Nuevo" shows it, or with the bar's search.
    virtual ListadoConsulta Consultar(Conexion& db, const BusquedaLista* busqueda) = 0;
    // After the rows went into the grid (totals, grouping, colours).
    virtual void Listado(Conexion& db, bool busqueda) { (void)db; (void)busqueda; }
    // Whether the bar's search can run now (a group column without its group cannot).
    virtual bool PuedeBuscar() { return true; }
    // The printout: fill the layout's template, first row and key (the statement or the
    // grid is the base's); false prints nothing.
    virtual bool PrepararImpresion(PeticionReporte& peticion) { (void)peticion; return false; }
    // Double click on a data cell.
    virtual void AbrirDetalle(int fila, int columna) { (void)fila; (void)columna; }
    // The colour legend of the grid's right-click menu as the rows are painted now ("" none).
    virtual QString LeyendaGrilla() const { return {}; }
    // The columns a double click opens, one a line, for the same menu ("" none).
    virtual QString ColumnasDobleClic() const { return {}; }

    // ---- for the members
    Grilla* Lista() const { return VfxLis; }
    BarraBusqueda* Barra() const { return barra_; }
    // Lists again (with the bar's search when `busqueda`) inside the caller's data work.
    void Listar(Conexion& db, bool busqueda);
    void Buscar();

    bool Cargar(Conexion& db) override;
    void Cargado() override;
    void Imprimir(Conexion& db) override;
    void Vaciar() override;
    void EstadoFijado(EstadoLista estado) override;

    QLabel* PicTit = nullptr;
    // (the search row's controls, made here, are CamposBusqueda's; CboBus only with opciones.grupos)
    Grilla* VfxLis = nullptr;     // named as opciones.grilla says

private:
    BarraBusqueda* barra_ = nullptr;
    ListadoConsulta listado_;
    QVBoxLayout* cabecera_ = nullptr;
    QHBoxLayout* filaBuscar_ = nullptr;
    QVBoxLayout* pie_ = nullptr;
    QHBoxLayout* botones_ = nullptr;
    std::vector<QWidget*> pintados_;
    std::vector<QWidget*> habilitados_;
};

} // namespace pluva
