#pragma once
// "Almacenamiento > Reportes > …": one window for the storage reports, chosen by its key
// ("AlmRepSdo" balances, "AlmRepLot" lots …). "&Nuevo" loads the report, the search bar
// narrows it (typed text bound, a classification joined on its members: no supply is
// marked), "&Imprimir" prints what the grid was filled with under the headings of the
// search that filled it, and "&Cancelar" empties the window, then closes it.
#include <QDate>

#include "core/condiciones.h"
#include "reports/escritor.h"
#include "storage/reportes_definiciones.h"
#include "ui/consulta.h"

namespace pluva {

class SelectorFecha;

// On the list/report kind of the window kit: its search bar, listing, print and drill-down;
// the period pickers DtpIni/DtpFin stand in the search row.
class FrmAlmRe1 : public VentanaConsulta {
    Q_OBJECT
public:
    FrmAlmRe1(const QString& clave, QWidget* padre);

    // The caption of a key ("" for a key outside the table).
    static QString TituloClave(const QString& clave);
    // The statement that filled the grid last.
    const Sentencia& ConsultaReporte() const { return UltimoListado().sentencia; }
    // The choice of the last "&Nuevo": the source (1 … 4) and the variant.
    int FuenteReporte() const { return fuente_; }
    const QString& Variante() const { return variante_; }

protected:
    bool Elegir(Conexion& db) override;
    QStringList ColumnasBusqueda() const override;
    int ColumnaInicial() const override;
    void ColumnasPreparadas() override;
    void ConfigurarGrilla() override;
    ListadoConsulta Consultar(Conexion& db, const BusquedaLista* busqueda) override;
    void Listado(Conexion& db, bool busqueda) override;
    bool PuedeBuscar() override;
    bool PrepararImpresion(PeticionReporte& peticion) override;
    void AbrirDetalle(int fila, int columna) override;
    QString LeyendaGrilla() const override;
    void Vaciar() override;

private:
    bool Saldos() const;
    bool Lotes() const;
    bool Disponibilidad() const;
    void CalcularDisponibilidadGrilla(Conexion& db);
    ListadoConsulta ConsultarFijo(const BusquedaLista* busqueda);
    void ColorearSaldos();
    void CargarSaldosFuente(Conexion& db, int finId, int prgId);
    void BuscarReporte();
    void ColumnaElegida();

    // The reports built from their description (reportes_definiciones.h).
    bool Definido() const;
    bool ElegirVariante(Conexion& db);
    bool ElegirDefinido(Conexion& db);
    FiltroReporteAlmacen Filtro(bool busqueda) const;
    ListadoConsulta ConsultarDefinido(bool busqueda);
    void ListadoDefinido(Conexion& db);
    void CalcularVidaUtilGrilla(Conexion& db);
    void AgregarFilaTotal();
    void AgregarFilaTotalMeses();
    void OpcionUnaVez(const QString& opcion);
    void ImprimirDefinido(PeticionReporte& peticion);

    SelectorFecha* DtpIni = nullptr;
    SelectorFecha* DtpFin = nullptr;

    Sentencia consultaImpresion_;   // what the print runs (the listing's own layout)
    bool primeraCarga_ = false;     // the grid holds a capped first load
    bool saldoFuente_ = false;      // column 5 holds the balance of one source
    // The headings of the search that filled the grid.
    QString clasificacionListada_;
    QString fuenteListada_;

    ReporteDefinido definido_;
    FiltroReporteAlmacen filtroListado_;
    int fuente_ = 0;
    QString variante_;
    bool valorizado_ = false;
    bool sinCantidad_ = false;
    int indiceAnterior_ = -1;
    QDate fechaReporte_;            // the inventory's date, or today (shelf life)
    // Header values of the search that filled the grid: the source line and the period.
    QString fuenteImpresion_;
    QString periodoImpresion_;
};

} // namespace pluva
