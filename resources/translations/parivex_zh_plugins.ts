<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>VlxPluginManager</name>
    <message>
        <source>plugin list json format error !</source>
        <translation>插件列表 json 格式错误！</translation>
    </message>
    <message>
        <source>There are currently a total of %1 plugins .</source>
        <translation>当前共有 %1 个插件。</translation>
    </message>
    <message>
        <source>homepage: %1
%2</source>
        <translation>主页：%1
%2</translation>
    </message>
    <message>
        <source>Copy Download Addr</source>
        <translation>复制下载地址</translation>
    </message>
</context>
<context>
    <name>VlxPluginManagerClass</name>
    <message>
        <source>VlxPluginManager</source>
        <translation>插件管理器</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>作者</translation>
    </message>
    <message>
        <source>Addr</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>Search Name:</source>
        <translation>搜索名称：</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>installed</source>
        <translation>已安装</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>说明</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;How to install plugins?&lt;/span&gt;&lt;/p&gt;&lt;p&gt;Download the plugin by hand from its download address, put it into the plugin folder (Plugin Dir) and start the program again.&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Why not do automatic updates?&lt;/span&gt;&lt;/p&gt;&lt;p&gt;The code-hosting sites of the plugin project cannot be reached reliably by every user, and the project has no server of its own.&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Plugin project website:&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;https://parivex.example.org/plugins&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#0000ff;&quot;&gt;https://parivex.example.org/plugins&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;https://code.parivex.example.org/plugins&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#0000ff;&quot;&gt;https://code.parivex.example.org/plugins&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;如何安装插件？&lt;/span&gt;&lt;/p&gt;&lt;p&gt;从插件的下载地址手动下载插件，放入插件目录（插件目录按钮），然后重新启动程序。&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;为什么不自动更新？&lt;/span&gt;&lt;/p&gt;&lt;p&gt;并非所有用户都能稳定访问插件项目所在的代码托管网站，而本项目也没有自己的服务器。&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;插件项目网站：&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;https://parivex.example.org/plugins&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#0000ff;&quot;&gt;https://parivex.example.org/plugins&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;https://code.parivex.example.org/plugins&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#0000ff;&quot;&gt;https://code.parivex.example.org/plugins&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Plugin Dir</source>
        <translation>插件目录</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
</TS>
