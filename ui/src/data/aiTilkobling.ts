import { invoke } from './bridge';

// The assistant connector, through the host's own commands, and the panel's level from the core.
export interface McpHeartbeat {
  tid: string;
  dbSti: string;
  skriv: boolean;
}

export interface McpServerInfo {
  bin: string;
  db: string;
  funnet: boolean;
}

export interface ClaudeTilkobling {
  konfigurert: boolean;
  skrivetilgang: boolean;
}

export type Tilkoblingsniva = 'aktiv' | 'sett' | 'konfigurert' | 'ikke';

export const aiTilkobling = {
  hjerteslag: () => invoke<McpHeartbeat | null>('mcp_heartbeat'),
  serverInfo: () => invoke<McpServerInfo>('mcp_server_info'),
  sjekkClaude: () => invoke<ClaudeTilkobling>('sjekk_claude_tilkobling'),
  /** The path of the configuration file written. */
  kobleTilClaude: (skrivetilgang: boolean) => invoke<string>('koble_til_claude_desktop', { skrivetilgang }),
  niva: (hjerteslag: McpHeartbeat | null, konfigurert: boolean) =>
    invoke<Tilkoblingsniva>('aiTilkobling.niva', { hjerteslagTid: hjerteslag?.tid ?? null, konfigurert }),
};

/** The configuration another MCP client needs, in the order such clients document it. */
export function mcpKonfigSnutt(info: McpServerInfo, skrivetilgang: boolean): string {
  const env: Record<string, string> = { BRAKVO_MCP_DB_PATH: info.db };
  if (skrivetilgang) env.BRAKVO_MCP_WRITE = '1';
  return JSON.stringify({ mcpServers: { brakvo: { command: info.bin, args: [], env } } }, null, 2);
}
