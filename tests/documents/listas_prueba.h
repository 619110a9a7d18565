#pragma once
// Fixture of the document lists' tests: the dispensing facility (tests/dispensing), the
// lists registered, a user whose search preference the lists store, builders of saved
// documents (complementary services, distributions, consumption), a test caller, and the
// showing of a list by key for a caller's window key with a script that drives it.
#include <QDialog>
#include <functional>

#include "core/ventanas.h"
#include "dispensing/dispensacion_prueba.h"
#include "documents/registro_documentos.h"
#include "support/documentos_prueba.h"
#include "ui/modales.h"
#include "ui/peticiones.h"

namespace pluva::prueba {

template <class Base>
class ListasBase : public DispensacionBase<Base> {
protected:
    using B = DispensacionBase<Base>;
    Conexion& Db() { return B::Db(); }
    void SetUp() override {
        B::SetUp();
        RegistrarVentanasDocumentos();
        Db().Insertar("TblUsuarios", {{"UsuId", 7}, {"UsuNom", "EVA"}, {"UsuBus", 0}, {"DsrId", 1}});
        PreferenciaBusqueda = 0;
        Db().Insertar("TblRepresentantes", {{"RepId", 2}, {"RepNom", "MARIA"}, {"RepApe", "LUNA"}, {"RepIde", "321"},
                                            {"RepSts", 1}, {"RepAct", 1}});  // no second surname
    }

    // A complementary-services document (SalTip 4 laboratory … 8 promotion) with one line.
    void Servicios(int salId, int nro, int salTip, const QString& doc, QDate fecha, int finId = 1, int prgId = 0,
                   int repId = 1, int obsId = 0) {
        Db().Insertar("TblSalidas", {{"SalId", salId}, {"SalRre", salTip + 2}, {"SalNro", nro}, {"SalTip", salTip},
                                     {"FinId", finId}, {"PrgId", prgId}, {"BqsId", 0}, {"RepId", repId}, {"SalDoc", doc},
                                     {"ObsId", obsId}, {"SalFch", fecha}});
    }
    // A variable-balance distribution: its header and one kit-ledger line per supply given.
    void Variable(int botId, int bqsId, int repId, QDate fecha, std::initializer_list<int> suministros, int obsId = 0) {
        Db().Insertar("TblBotiquin", {{"BotId", botId}, {"BqsId", bqsId}, {"RepId", repId}, {"ObsId", obsId}});
        for (int selId : suministros) {
            MovimientoBotiquinPrueba m;
            m.mvbId = Db().Escalar("SELECT COALESCE(MAX(MvbId), 0) + 1 FROM TblMovimientoBot").toInt();
            m.selId = selId;
            m.bqsId = bqsId;
            m.botId = botId;
            m.bot = 3;
            m.lotId = 1;
            m.fecha = fecha;
            InsertarMovimientoBotiquin(Db(), m);
        }
    }
    void Fija(int disId, int bqsId, int repId, QDate revision, QDate fecha, const QString& obs = QStringLiteral("0"),
              int finId = 1, int prgId = 0) {
        Db().Insertar("TblDistribuciones", {{"DisId", disId}, {"FinId", finId}, {"PrgId", prgId}, {"BqsId", bqsId},
                                            {"RepId", repId}, {"DisRev", revision}, {"DisFch", fecha}, {"DisObs", obs}});
    }
    void Consumo(int salId, int nro, const QString& doc, int bqsId, int repId, QDate fecha, int obsId = 0) {
        Db().Insertar("TblSalidas", {{"SalId", salId}, {"SalRre", 5}, {"SalNro", nro}, {"SalTip", 3}, {"FinId", 1},
                                     {"PrgId", 0}, {"BqsId", bqsId}, {"RepId", repId}, {"SalDoc", doc}, {"ObsId", obsId},
                                     {"SalFch", fecha}});
    }
    // The services report (REPES) of a month of the open period.
    void Repes(int mes) { Db().Insertar("TblFOPOs", {{"FOPOId", mes}, {"FOPONro", mes}, {"FOPOMes", "X"}, {"GesId", 2}}); }
};

using ListasDatos = ListasBase<BasePrueba>;

class ListasVentanas : public ListasBase<VentanaPrueba> {
protected:
    // The test caller as the window behind the lists (made on first use).
    LlamadorDocumentos& Llamador() {
        if (!llamador_) llamador_ = &Tomar(new LlamadorDocumentos);
        return *llamador_;
    }
    // Shows the list `clave` for the caller's window key `ventana` (VentanaActual, as the
    // main window leaves it) with `guion` driving it; the show's result.
    int Mostrar(const QString& clave, const QString& ventana, std::function<void(QDialog&)> guion) {
        return Mostrar(clave, ventana, Peticion(), std::move(guion));
    }
    // The same with the request the caller hands.
    int Mostrar(const QString& clave, const QString& ventana, const Peticion& peticion, std::function<void(QDialog&)> guion) {
        VentanaActual = ventana;
        Guion(std::move(guion));
        return MostrarVentanaPeticion(clave, &Llamador(), peticion);
    }
    // Every list shown from now on goes to `guion`; `mostradas` counts them.
    void Guion(std::function<void(QDialog&)> guion) {
        AlMostrarModal([this, guion](QDialog& d) {
            ++mostradas;
            Activar(d);
            if (guion) guion(d);
            return d.result();
        });
    }
    int mostradas = 0;

private:
    LlamadorDocumentos* llamador_ = nullptr;
};

} // namespace pluva::prueba
