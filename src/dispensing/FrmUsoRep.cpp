/*
 * A report view of one saved complementary-services document, chosen from the documents list
 * either by a request or through the receiver call. CargarPrestacionesCom stores the choice, reads
 * its observation and, for transfers, its patient in one database run, then sets up the search
 * columns and calls Mostrar. ListarLineas fills the lines grid, the summary header and the total,
 * and PrepararImpresion copies those shown values into the print request. The state shared between
 * them is documento_, variante_ and paciente_.
 */
#include "dispensing/FrmUsoRep.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>

#include "core/contexto.h"
#include "core/fechas.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/validadores.h"
#include "domain/auditoria.h"
#include "platform/grilla.h"
#include "ui/peticiones.h"

namespace pluva {

namespace {
// The lines grid's columns, as designed (twips).
const std::vector<int> kAnchosLineas{500, 900, 10350, 0, 1000, 1000, 1000, 0};

// Builds the view options for a key, adding the title image only when the key names a report
// variant.
OpcionesVista Opciones(const QString& clave) {
    OpcionesVista o;
    // The title picture, hidden where the installation has none (no empty band).
    if (BuscarVarianteReporte(clave)) o.imagen = clave + QStringLiteral(".jpg");
    o.lista = QStringLiteral("OtrLisPrc");
    // The window opens as wide as the lines it will show.
    o.anchosLineas = kAnchosLineas;
    return o;
}
} // namespace

// Without a matching variant, the generic title stays and variante_ keeps its default values.
FrmUsoRep::FrmUsoRep(const QString& clave, QWidget* padre) : VentanaVista(clave, "FrmUsoRep", padre, Opciones(clave)) {
    setWindowTitle(QStringLiteral("Uso Racional > Reportes"));
    if (const VarianteServicio* v = BuscarVarianteReporte(clave)) {
        variante_ = *v;
        setWindowTitle(QStringLiteral("Uso Racional > Reportes > Servicios Complementarios > ") + v->nombre);
    }
    // The observation field takes the spare width of the footer row.
    FilaPie()->setStretchFactor(TxtObs, 1);
    Iniciar();
}

void FrmUsoRep::CargarPeticion(const Peticion& peticion) {
    if (const auto* d = ValorPeticion<DocumentoServicioElegido>(peticion)) CargarPrestacionesCom(*d);
}

void FrmUsoRep::CargarPrestacionesCom(const DocumentoServicioElegido& d) {
    // A choice is ignored while the list is active or when it carries no saved document (salId 0).
    if (Estado() == EstadoLista::Activa || d.salId == 0) return;
    documento_ = d;
    // The document's type is replaced by the variant's name, whatever the list supplied.
    documento_.tipo = variante_.nombre;
    QString observacion;
    // If the database run fails, nothing is shown and the previous document's fields stay as they
    // were.
    if (!Datos().Ejecutar([&](Conexion& db) {
            observacion = ObtenerObservacion(db, documento_.obsId);
            paciente_.clear();
            if (variante_.traslado)
                if (auto p = CargarPacienteTraslado(db, documento_.salId)) paciente_ = p->texto;
        }))
        return;
    MostrarNumeros(documento_.documento, documento_.numero);
    TxtObs->setText(observacion);
    PrepararBusqueda({QStringLiteral("Código"), QStringLiteral("Servicio"), QStringLiteral("Número de Servicios"),
                      QStringLiteral("Costo Unitario")},
                     1);
    Mostrar();
}

void FrmUsoRep::ListarLineas(Conexion& db, const BusquedaLista* busqueda) {
    // The lines shown: all, or those whose chosen column matches the search.
    const std::vector<LineaServicio> lineas = CargarLineasServicio(db, documento_.salId, variante_.traslado, documento_.finId,
                                                                   documento_.prgId, nullptr, busqueda);
    LimpiarGrilla(*VfxRep, true);
    ConfigurarEncabezadoGrilla(*VfxRep, {QStringLiteral("Nº"), QStringLiteral("Código"), QStringLiteral("Servicio"), QStringLiteral("Col"),
                                         QStringLiteral("Nro de P."), QStringLiteral("C./Unitario"), QStringLiteral("C./Total"),
                                         QStringLiteral("C./Suministros")});
    ConfigurarAnchosGrilla(*VfxRep, kAnchosLineas);
    int servicios = 0;
    for (const LineaServicio& l : lineas) {
        // The title row is row 0, so the first line lands in row 1 and is numbered 1.
        const int f = VfxRep->Rows();
        VfxRep->SetRows(f + 1);
        VfxRep->SetTextMatrix(f, 0, QString::number(f));
        VfxRep->SetTextMatrix(f, 1, l.codigo);
        VfxRep->SetTextMatrix(f, 2, l.nombre);
        VfxRep->SetTextMatrix(f, 4, l.cantidad);
        VfxRep->SetTextMatrix(f, 5, l.unitario);
        VfxRep->SetTextMatrix(f, 6, l.total);
        // Lines with a tariff show 0 supplies cost; the others repeat their total.
        VfxRep->SetTextMatrix(f, 7, l.tarifa ? QStringLiteral("0") : l.total);
        // The service count sums quantities truncated to whole numbers, so "2.5" adds 2.
        servicios += static_cast<int>(Val(l.cantidad));
    }
    std::vector<std::pair<QString, QString>> cabecera{
        {QStringLiteral("Servicios Complementarios:"), variante_.nombre},
        {QStringLiteral("F. / Reposición:"), documento_.fuente},
        {QStringLiteral("Programa:"), documento_.programa},
        {QStringLiteral("Representante:"), documento_.representante},
        {QStringLiteral("Mes:"), documento_.mes},
        {QStringLiteral("Número de Servicios:"), QString::number(servicios)}};
    // Only transfers get the seventh header pair, the patient.
    if (variante_.traslado) cabecera.emplace_back(QStringLiteral("Paciente:"), paciente_);
    MostrarCabecera(cabecera);
    TxtTot->setText(SumarColumnaFormato(*VfxRep, 6));
    // Fewer than two rows means only the title row remains, with the message chosen by whether a
    // search was applied.
    if (VfxRep->Rows() < 2)
        MostrarMensajeInformacion(busqueda ? QStringLiteral("No hay servicios complementarios con esa búsqueda.")
                                           : QStringLiteral("No hay servicios complementarios registrados."));
}

// Slot 7 is left untouched, and slot 8 is filled only for transfers.
bool FrmUsoRep::PrepararImpresion(PeticionReporte& peticion) {
    // What is shown is printed: a filtered view prints its own lines, count and total.
    peticion.Valor(0) = TxtDoc->text();
    peticion.Valor(1) = variante_.nombre;
    peticion.Valor(2) = documento_.fuente + QStringLiteral(" ") + documento_.programa;
    peticion.Valor(3) = documento_.representante;
    peticion.Valor(4) = documento_.mes;
    // Reads the service count back from the header, so it depends on the count staying the sixth
    // pair built in ListarLineas.
    peticion.Valor(5) = VfxCab->TextMatrix(5, 1);
    peticion.Valor(6) = TxtTot->text();
    if (variante_.traslado) peticion.Valor(8) = paciente_;
    peticion.plantilla = variante_.traslado ? QStringLiteral("\\Reportes\\UsoRepPreTra.kvx") : QStringLiteral("\\Reportes\\UsoRepPre.kvx");
    // The transfer template's lines start two rows lower than the general one.
    peticion.filaInicial = variante_.traslado ? 15 : 13;
    peticion.clave = variante_.traslado ? QStringLiteral("UsoRepPreTra") : QStringLiteral("UsoRepPre");
    peticion.proteger = true;
    return true;
}

} // namespace pluva
